/*
 * Packs an order detail and the flag for receiving at once into named route arguments, and prints
 * those arguments as one line in which the order stands by its id alone.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_route.h"

#include "core_module/src/router/route_args.h"

#include <memory>

namespace erp_module {

QString TransferStockShipRouteArgs::toString() const {
    // A missing form leaves the id empty, so the text can still be built.
    const auto id = data.form ? data.form->id : std::nullopt;
    return core_module::routeArgsText(
        kClassName,
        {{"data", QStringLiteral("TransferStockOrderDetailEntity(%1)").arg(core_module::routeArgsValue(id))},
         {"markAsCompleted", markAsCompleted ? QStringLiteral("true") : QStringLiteral("false")},
         {"key", core_module::routeArgsValue(key)}});
}

core_module::PageRouteInfo transferStockShipRoute(TransferStockOrderDetailEntity data, bool markAsCompleted) {
    TransferStockShipRouteArgs args;
    args.data = std::move(data);
    args.markAsCompleted = markAsCompleted;
    return core_module::argsRoute(kTransferStockShipRouteName, std::move(args));
}

}  // namespace erp_module
