#pragma once

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/brand_entity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// Reloads the goods list from page 1 with these filters. Fired on EventHub by others (the goods
// wizard after a save, the ERP home after a company switch), the list takes the user's own
// filters instead of the carried ones.
struct GoodsRefreshEvent {
    std::optional<int64_t> status;
    std::optional<bool> displayOutOfStock;
    std::optional<std::string> searchContent;
    std::optional<std::vector<BrandEntity>> brands;
    std::optional<std::vector<BaseCategoryEntity>> category;
};

}  // namespace erp_module
