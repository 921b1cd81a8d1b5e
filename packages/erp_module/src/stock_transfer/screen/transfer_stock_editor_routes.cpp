#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"

#include "erp_module/src/route/erp_route_args.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_routes.h"

namespace erp_module {

namespace {

QString countText(size_t count) {
    return QStringLiteral("%1 items").arg(count);
}

QString documentTypeText(const std::optional<OtherStockDocumentType>& type) {
    if (!type) {
        return QStringLiteral("null");
    }
    return isOtherStockIn(*type) ? QStringLiteral("OtherStockInDocumentType")
                                 : QStringLiteral("OtherStockOutDocumentType");
}

}  // namespace

QString TransferStockCreateRouteArgs::toString() const {
    const auto id = data && data->form ? data->form->id : std::nullopt;
    return erpRouteArgsText(
        kClassName,
        {{"data", data ? QStringLiteral("TransferStockOrderDetailEntity(%1)").arg(erpRouteArgsValue(id))
                       : QStringLiteral("null")},
         {"key", erpRouteArgsValue(key)}});
}

QString TransferStockPickerRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"key", erpRouteArgsValue(key)},
                             {"param", QStringLiteral("TransferStockGoodsPickerParameter(%1 -> %2)")
                                           .arg(param.sourceWarehouseId)
                                           .arg(param.destinationWarehouseId)}});
}

QString TransferStockSelectedProductsRouteArgs::toString() const {
    return erpRouteArgsText(kClassName,
                            {{"key", erpRouteArgsValue(key)},
                             {"items", countText(items.size())},
                             {"sourceWarehouseFallback", sourceWarehouseFallback},
                             {"warehouseId", QString::number(warehouseId)},
                             {"otherStockDocumentType", documentTypeText(otherStockDocumentType)}});
}

QString TransferStockScanRouteArgs::toString() const {
    return erpRouteArgsText(kClassName, {{"skuItems", countText(skuItems.size())},
                                         {"key", erpRouteArgsValue(key)},
                                         {"warehouseId", QString::number(warehouseId)},
                                         {"warehouseName", warehouseName}});
}

QString TransferStockSerialEditRouteArgs::toString() const {
    return erpRouteArgsText(kClassName, {{"item", QStringLiteral("SkuItem(%1)").arg(item.skuId)},
                                         {"warehouseName", warehouseName},
                                         {"serials", serials.join(QLatin1Char(','))},
                                         {"key", erpRouteArgsValue(key)}});
}

core_module::PageRouteInfo transferStockCreateRoute(std::optional<TransferStockOrderDetailEntity> data) {
    TransferStockCreateRouteArgs args;
    args.data = std::move(data);
    return erpRoute(kTransferStockCreateRouteName, std::move(args));
}

core_module::PageRouteInfo transferStockPickerRoute(TransferStockGoodsPickerParameter param) {
    TransferStockPickerRouteArgs args;
    args.param = std::move(param);
    return erpRoute(kTransferStockPickerRouteName, std::move(args));
}

core_module::PageRouteInfo transferStockSelectedProductsRoute(TransferStockSelectedProductsRouteArgs args) {
    return erpRoute(kTransferStockSelectedProductsRouteName, std::move(args));
}

core_module::PageRouteInfo transferStockScanRoute(TransferStockScanRouteArgs args) {
    return erpRoute(kTransferStockScanRouteName, std::move(args));
}

core_module::PageRouteInfo transferStockSerialEditRoute(TransferStockSerialEditRouteArgs args) {
    return erpRoute(kTransferStockSerialEditRouteName, std::move(args));
}

core_module::PageRouteInfo transferStockSerialScanRoute() {
    return core_module::PageRouteInfo(QString::fromLatin1(kTransferStockSerialScanRouteName));
}

}  // namespace erp_module
