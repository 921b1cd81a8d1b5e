#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace pos_module {

// One page of the per-goods sort values of a store (stock or sales volume).
struct ProductPageVo {
    int64_t page = 1;
    int64_t size = 500;
    int64_t pageType = 1;
    int64_t storeId = 0;

    // "page", "size", "pageType", "storeId".
    nlohmann::ordered_json toJson() const;

    bool operator==(const ProductPageVo&) const = default;
};

// The query of the stock sort values.
struct ProductStockVo : ProductPageVo {};
// The query of the sales-volume sort values.
struct ProductSalesVolumeVo : ProductPageVo {};

}  // namespace pos_module
