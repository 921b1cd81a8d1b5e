#pragma once

// The ship and receive page's route: the order as the detail loaded it, and whether to receive
// right after the shipment.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"

#include <QString>

#include <optional>

namespace erp_module {

inline constexpr const char* kTransferStockShipRouteName = "TransferStockShipRoute";

struct TransferStockShipRouteArgs : core_module::NamedRouteArgs<"TransferStockShipRouteArgs", false> {
    TransferStockOrderDetailEntity data;
    bool markAsCompleted = false;
    // "TransferStockShipRouteArgs{data: TransferStockOrderDetailEntity(6613), markAsCompleted: false, key:
    // null}"
    QString toString() const override;
};

core_module::PageRouteInfo transferStockShipRoute(TransferStockOrderDetailEntity data, bool markAsCompleted);

}  // namespace erp_module
