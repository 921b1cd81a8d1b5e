#pragma once

#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// What the transfer goods picker opens with. The other-stock editor puts its one warehouse in both
// source and destination and names its document kind.
struct TransferStockGoodsPickerParameter {
    int64_t sourceWarehouseId = 0;  // also the goods filter and every new line's warehouse
    std::string sourceWarehouseName;
    int64_t destinationWarehouseId = 0;
    std::string destinationWarehouseName;
    std::vector<SkuItem> initialItems;
    std::optional<OtherStockDocumentType> otherStockDocumentType;
};

}  // namespace erp_module
