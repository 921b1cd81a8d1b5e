#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_route.h"

#include "erp_module/src/route/erp_route_args.h"

#include <memory>

namespace erp_module {

QString TransferStockShipRouteArgs::toString() const {
    const auto id = data.form ? data.form->id : std::nullopt;
    return erpRouteArgsText(
        kClassName,
        {{"data", QStringLiteral("TransferStockOrderDetailEntity(%1)").arg(erpRouteArgsValue(id))},
         {"markAsCompleted", markAsCompleted ? QStringLiteral("true") : QStringLiteral("false")},
         {"key", erpRouteArgsValue(key)}});
}

core_module::PageRouteInfo transferStockShipRoute(TransferStockOrderDetailEntity data, bool markAsCompleted) {
    TransferStockShipRouteArgs args;
    args.data = std::move(data);
    args.markAsCompleted = markAsCompleted;
    return erpRoute(kTransferStockShipRouteName, std::move(args));
}

}  // namespace erp_module
