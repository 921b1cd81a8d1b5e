#include "erp_module/src/other_stock/screen/other_stock_edit_item_sheet.h"

namespace erp_module {

QCoro::Task<std::optional<std::vector<SkuItem>>> OtherStockEditItemSheet::show(
    OtherStockEditSource source, OtherStockDocumentType documentType, int64_t warehouseId,
    std::string warehouseName, QPointer<QWidget> addToCartFlyTargetKey) {
    (void)source;
    (void)documentType;
    (void)warehouseId;
    (void)warehouseName;
    (void)addToCartFlyTargetKey;
    co_return std::nullopt;
}

}  // namespace erp_module
