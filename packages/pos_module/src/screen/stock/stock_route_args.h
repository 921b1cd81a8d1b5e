#pragma once

#include "pos_module/src/screen/pos_route_args.h"
#include "pos_module/src/screen/stock/inventory_report_parameter.h"

#include <QString>

#include <optional>

namespace pos_module {

// The arguments of "InventoryReportDetailRoute": the movements of a card of the narrow report list.
struct InventoryReportDetailRouteArgs : core_module::RouteArgs {
    PAVU_POS_ROUTE_ARGS(InventoryReportDetailRouteArgs, true);
    std::optional<InventoryReportParameter> parameter;
};

}  // namespace pos_module
