#pragma once

#include "core_module/src/router/route_args.h"
#include "pos_module/src/screen/stock/inventory_report_parameter.h"

#include <QString>

#include <optional>

namespace pos_module {

// The arguments of "InventoryReportDetailRoute": the movements of a card of the narrow report list.
struct InventoryReportDetailRouteArgs : core_module::NamedRouteArgs<"InventoryReportDetailRouteArgs", true> {
    std::optional<InventoryReportParameter> parameter;
    QString toString() const override;
};

}  // namespace pos_module
