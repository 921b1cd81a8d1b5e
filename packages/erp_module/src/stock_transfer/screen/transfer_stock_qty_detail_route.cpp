/*
 * Renders the route's optional arguments as one text: local helpers format the serial lists and
 * batches, and the router's own helper formats unitName and key.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_route.h"

#include "core_module/src/router/route_args.h"

namespace erp_module {

namespace {

// Keeps an absent list apart from an empty one: the first gives null, the second []. Two serials
// A1 and A2 give [A1, A2].
QString qtyDetailRouteSerials(const std::optional<std::vector<std::string>>& serials) {
    if (!serials) return QStringLiteral("null");
    QStringList texts;
    for (const auto& serial : *serials) texts << QString::fromStdString(serial);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Names the batch by its batch text, else by its number, else by the word null inside the
// parentheses; a wholly absent batch is a bare null.
QString qtyDetailRouteBatch(const std::optional<GoodsBatchEntity>& batch) {
    if (!batch) return QStringLiteral("null");
    return QStringLiteral("GoodsBatchEntity(%1)")
        .arg(QString::fromStdString(batch->batch.value_or(batch->number.value_or("null"))));
}

}  // namespace

QString TransferStockQtyDetailRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"inBatch", qtyDetailRouteBatch(inBatch)},
                                                   {"inSerial", qtyDetailRouteSerials(inSerial)},
                                                   {"outBatch", qtyDetailRouteBatch(outBatch)},
                                                   {"outSerial", qtyDetailRouteSerials(outSerial)},
                                                   {"unitName", core_module::routeArgsValue(unitName)},
                                                   {"key", core_module::routeArgsValue(key)}});
}

}  // namespace erp_module
