#pragma once

// The routes around the transfer editor: the editor itself, the goods picker, the selected
// products, the two scanning pages and the serial editor. One home, so each page's owner
// and every caller share the argument classes.

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/stock_transfer/vo/transfer_stock_goods_picker_parameter.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace erp_module {

inline constexpr const char* kTransferStockPickerRouteName = "TransferStockPickerRoute";
inline constexpr const char* kTransferStockSelectedProductsRouteName = "TransferStockSelectedProductsRoute";
inline constexpr const char* kTransferStockScanRouteName = "TransferStockScanRoute";
inline constexpr const char* kTransferStockSerialEditRouteName = "TransferStockSerialEditRoute";
inline constexpr const char* kTransferStockSerialScanRouteName = "TransferStockSerialScanRoute";
// kTransferStockCreateRouteName is in transfer_stock_routes.h (the list pushes it).

// The editor: none for a new transfer, or the order to edit.
struct TransferStockCreateRouteArgs : core_module::NamedRouteArgs<"TransferStockCreateRouteArgs", true> {
    std::optional<TransferStockOrderDetailEntity> data;
    QString toString() const override;
};

// Closes with the picked lines (std::vector<SkuItem>) or none.
struct TransferStockPickerRouteArgs : core_module::NamedRouteArgs<"TransferStockPickerRouteArgs", false> {
    TransferStockGoodsPickerParameter param;
    QString toString() const override;
};

// Closes with the confirmed lines (std::vector<SkuItem>) or none.
struct TransferStockSelectedProductsRouteArgs
    : core_module::NamedRouteArgs<"TransferStockSelectedProductsRouteArgs", false> {
    std::vector<SkuItem> items;
    QString sourceWarehouseFallback;  // the source warehouse's name, for a line that names none
    int64_t warehouseId = 0;
    std::optional<OtherStockDocumentType> otherStockDocumentType;
    QString toString() const override;
};

struct TransferStockScanRouteArgs : core_module::NamedRouteArgs<"TransferStockScanRouteArgs", false> {
    std::vector<SkuItem> skuItems;
    int64_t warehouseId = 0;
    QString warehouseName;  // empty when none
    QString toString() const override;
};

struct TransferStockSerialEditRouteArgs
    : core_module::NamedRouteArgs<"TransferStockSerialEditRouteArgs", false> {
    SkuItem item;
    QString warehouseName;  // empty when none
    QStringList serials;
    QString toString() const override;
};

core_module::PageRouteInfo transferStockCreateRoute(
    std::optional<TransferStockOrderDetailEntity> data = std::nullopt);
core_module::PageRouteInfo transferStockPickerRoute(TransferStockGoodsPickerParameter param);
core_module::PageRouteInfo transferStockSelectedProductsRoute(TransferStockSelectedProductsRouteArgs args);
core_module::PageRouteInfo transferStockScanRoute(TransferStockScanRouteArgs args);
core_module::PageRouteInfo transferStockSerialEditRoute(TransferStockSerialEditRouteArgs args);
// A constant page: no arguments.
core_module::PageRouteInfo transferStockSerialScanRoute();

}  // namespace erp_module
