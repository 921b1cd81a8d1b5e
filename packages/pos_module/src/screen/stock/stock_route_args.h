#pragma once

#include "core_module/src/router/route.h"
#include "pos_module/src/screen/stock/inventory_report_parameter.h"

#include <QString>

#include <optional>

namespace pos_module {

// The arguments of "InventoryReportDetailRoute": the movements of a card of the narrow report list.
struct InventoryReportDetailRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "InventoryReportDetailRouteArgs";
    static constexpr bool kHasDefault = true;
    std::optional<QString> key;
    std::optional<InventoryReportParameter> parameter;
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
