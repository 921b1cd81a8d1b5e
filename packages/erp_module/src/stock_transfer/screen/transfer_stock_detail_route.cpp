/*
 * Opens the transfer detail for one order by putting its id into an argument object that travels
 * with the named route.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_route.h"

#include <memory>

namespace erp_module {

QString TransferStockDetailRouteArgs::toString() const {
    return QStringLiteral("%1{id: %2, key: %3}")
        .arg(QLatin1String(kClassName), QString::number(id), key.value_or(QStringLiteral("null")));
}

core_module::PageRouteInfo transferStockDetailRoute(int64_t id) {
    // Filled while still mutable, then handed to the route as a shared pointer to const.
    auto args = std::make_shared<TransferStockDetailRouteArgs>();
    args->id = id;
    return core_module::PageRouteInfo(QString::fromLatin1(kTransferStockDetailRouteName),
                                      std::shared_ptr<const core_module::RouteArgs>(std::move(args)));
}

}  // namespace erp_module
