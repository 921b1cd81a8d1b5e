/*
 * Writes the route's arguments as readable text, with "null" for whatever is absent.
 */
#include "pos_module/src/screen/stock/stock_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

QString InventoryReportDetailRouteArgs::toString() const {
    // A missing parameter stays "null" as a whole, while a missing id is null inside it: goodsId 7
    // alone gives "InventoryReportParameter(goodsId: 7, goodStockId: null)".
    QString shown = QStringLiteral("null");
    if (parameter) {
        const auto id = [](const std::optional<int64_t>& value) {
            return value ? QString::number(*value) : QStringLiteral("null");
        };
        shown = QStringLiteral("InventoryReportParameter(goodsId: %1, goodStockId: %2)")
                    .arg(id(parameter->goodsId), id(parameter->goodStockId));
    }
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)}, {"parameter", shown}});
}

}  // namespace pos_module
