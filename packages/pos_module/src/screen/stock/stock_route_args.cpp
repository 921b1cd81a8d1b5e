#include "pos_module/src/screen/stock/stock_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString InventoryReportDetailRouteArgs::toString() const {
    QString shown = QStringLiteral("null");
    if (parameter) {
        const auto id = [](const std::optional<int64_t>& value) {
            return value ? QString::number(*value) : QStringLiteral("null");
        };
        shown = QStringLiteral("InventoryReportParameter(goodsId: %1, goodStockId: %2)")
                    .arg(id(parameter->goodsId), id(parameter->goodStockId));
    }
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)}, {"parameter", shown}});
}

}  // namespace pos_module
