#pragma once

#include "data_module/src/domain/value_object/sku_item.h"

#include <vector>

namespace pos_module {

class GoodsRetailPriceMemoryCache;

// Lays the cached server prices and stock over grid items, in their order. An item whose goods
// the cache does not know stays as it is; one whose SKU the cache lacks keeps its own price (a
// price of 0 would refuse or give the goods away at the counter), taking the top price and the
// stock from the cache.
std::vector<data_module::SkuItem> mergeCachedPrices(const GoodsRetailPriceMemoryCache* cache,
                                                    const std::vector<data_module::SkuItem>& items);

}  // namespace pos_module
