/*
 * Turns the arguments of the pages around the transfer editor into named routes and into short
 * texts. The factories that take arguments move them into the page's argument struct and pass it
 * to argsRoute with the route name, while the serial scan route is a name alone. The toString
 * overrides all print through routeArgsText, which gets the class name and the label and value
 * pairs in the order written here. Goods lists are reduced to a count and entities to an id, so
 * the text is a summary and cannot be turned back into the arguments.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"

#include "core_module/src/router/route_args.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_routes.h"

namespace erp_module {

namespace {

// Stands for a whole goods list by its size: three lines give "3 items", an empty list "0 items".
QString countText(size_t count) {
    return QStringLiteral("%1 items").arg(count);
}

// Tells only the direction of the document type, so two different inbound types print the same
// text. An absent type prints "null".
QString documentTypeText(const std::optional<OtherStockDocumentType>& type) {
    if (!type) {
        return QStringLiteral("null");
    }
    return isOtherStockIn(*type) ? QStringLiteral("OtherStockInDocumentType")
                                 : QStringLiteral("OtherStockOutDocumentType");
}

}  // namespace

QString TransferStockCreateRouteArgs::toString() const {
    // No order and an order without a form both leave the id empty. They still print differently,
    // because the text below tests data itself: "null" for the first, the entity's name around an
    // empty id for the second.
    const auto id = data && data->form ? data->form->id : std::nullopt;
    return core_module::routeArgsText(
        kClassName,
        {{"data",
          data ? QStringLiteral("TransferStockOrderDetailEntity(%1)").arg(core_module::routeArgsValue(id))
               : QStringLiteral("null")},
         {"key", core_module::routeArgsValue(key)}});
}

QString TransferStockPickerRouteArgs::toString() const {
    // A transfer from warehouse 5 to warehouse 8 prints its param as
    // "TransferStockGoodsPickerParameter(5 -> 8)".
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"param", QStringLiteral("TransferStockGoodsPickerParameter(%1 -> %2)")
                                                     .arg(param.sourceWarehouseId)
                                                     .arg(param.destinationWarehouseId)}});
}

QString TransferStockSelectedProductsRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"items", countText(items.size())},
                                       {"sourceWarehouseFallback", sourceWarehouseFallback},
                                       {"warehouseId", QString::number(warehouseId)},
                                       {"otherStockDocumentType", documentTypeText(otherStockDocumentType)}});
}

QString TransferStockScanRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName, {{"skuItems", countText(skuItems.size())},
                                                   {"key", core_module::routeArgsValue(key)},
                                                   {"warehouseId", QString::number(warehouseId)},
                                                   {"warehouseName", warehouseName}});
}

QString TransferStockSerialEditRouteArgs::toString() const {
    // Unlike the goods lists, the serials are printed in full, joined by commas: A1 and A2 give
    // "A1,A2".
    return core_module::routeArgsText(kClassName, {{"item", QStringLiteral("SkuItem(%1)").arg(item.skuId)},
                                                   {"warehouseName", warehouseName},
                                                   {"serials", serials.join(QLatin1Char(','))},
                                                   {"key", core_module::routeArgsValue(key)}});
}

core_module::PageRouteInfo transferStockCreateRoute(std::optional<TransferStockOrderDetailEntity> data) {
    TransferStockCreateRouteArgs args;
    args.data = std::move(data);
    return core_module::argsRoute(kTransferStockCreateRouteName, std::move(args));
}

core_module::PageRouteInfo transferStockPickerRoute(TransferStockGoodsPickerParameter param) {
    TransferStockPickerRouteArgs args;
    args.param = std::move(param);
    return core_module::argsRoute(kTransferStockPickerRouteName, std::move(args));
}

// Takes the filled struct, as the page needs several arguments; they are passed on unchecked, so a
// warehouseId left unset arrives as 0.
core_module::PageRouteInfo transferStockSelectedProductsRoute(TransferStockSelectedProductsRouteArgs args) {
    return core_module::argsRoute(kTransferStockSelectedProductsRouteName, std::move(args));
}

core_module::PageRouteInfo transferStockScanRoute(TransferStockScanRouteArgs args) {
    return core_module::argsRoute(kTransferStockScanRouteName, std::move(args));
}

core_module::PageRouteInfo transferStockSerialEditRoute(TransferStockSerialEditRouteArgs args) {
    return core_module::argsRoute(kTransferStockSerialEditRouteName, std::move(args));
}

// Built straight from the name, since there is no argument struct for argsRoute to carry.
core_module::PageRouteInfo transferStockSerialScanRoute() {
    return core_module::PageRouteInfo(QString::fromLatin1(kTransferStockSerialScanRouteName));
}

}  // namespace erp_module
