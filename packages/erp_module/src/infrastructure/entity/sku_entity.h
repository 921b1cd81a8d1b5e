#pragma once

#include "erp_module/src/infrastructure/entity/sku_data_leve_price_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// One SKU and unit of ERP goods with its wholesale price and its price in each price level.
struct SkuEntity {
    int64_t goodsId = 0;
    int64_t skuId = 0;
    int64_t goodUnitId = 0;
    std::optional<std::string> wholesalePrice;
    std::vector<SkuDataLevePriceData> levePriceData;

    bool operator==(const SkuEntity&) const = default;
};

}  // namespace erp_module
