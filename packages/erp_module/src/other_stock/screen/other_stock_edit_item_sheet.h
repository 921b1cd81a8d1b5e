#pragma once

#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

// The other-stock line editor opened for a goods (new lines) or for one existing line.
struct OtherStockEditGoodsSource {
    int64_t goodsId = 0;
};
struct OtherStockEditSkuSource {
    SkuItem item;
};
using OtherStockEditSource = std::variant<OtherStockEditGoodsSource, OtherStockEditSkuSource>;

// The line editor of other stock-in and stock-out documents as a bottom sheet; completes with the
// lines it returns, or none. Until that editor exists it completes with none at once.
class OtherStockEditItemSheet {
public:
    static QCoro::Task<std::optional<std::vector<SkuItem>>> show(
        OtherStockEditSource source, OtherStockDocumentType documentType, int64_t warehouseId,
        std::string warehouseName, QPointer<QWidget> addToCartFlyTargetKey = {});
};

}  // namespace erp_module
