#pragma once

#include "erp_module/src/pricing/sku_item.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// What a document editor gives the goods picker it opens.
struct GoodsOrdersParameter {
    std::optional<int64_t> priceGradeId;  // sent with every goods and goods-info request
    int64_t customerId = 0;               // 0: the document has no customer
    int64_t warehouseId = 0;              // sent with every goods request, written into new lines
    std::string warehouseName;
    std::optional<std::string> currencySymbol;
    std::string rate = "1";        // the document currency's rate: server prices are divided by it
    std::vector<SkuItem> skuList;  // the document's lines; the picker starts with them
    // The opener's own mark, carried back by the confirm event: only the opener applies it.
    uint64_t ownerToken = 0;
};

}  // namespace erp_module
