#pragma once

// The sales order editor's route on a saved order, and the editor's panel read from that order.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/sales_order/vo/sales_orders_parameter.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace erp_module {

// The sales order editor opened on a saved order.
struct SalesOrdersCreationRouteArgs : core_module::NamedRouteArgs<"SalesOrdersCreationRouteArgs", false> {
    SalesOrdersParameter param;
    QString toString() const override;
};

// The editor's panel for a loaded order: every field from the order's record and lines, the
// saved rate and magnification carried beside the rate of one unit.
SalesOrdersEditing salesOrdersEditingOf(const SaleDetailInfoEntity& detail);

// A new order for the customer, as its detail's "New Sales" opens it.
SalesOrdersCreationByCustomer salesOrdersCreationFor(const CustomerEntity& customer);

}  // namespace erp_module
