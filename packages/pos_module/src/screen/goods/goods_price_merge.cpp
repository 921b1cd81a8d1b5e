/*
 * Walks the grid items once and returns copies carrying the cached prices and stock, leaving the
 * input untouched; without a cache the items come back as they are.
 */
#include "pos_module/src/screen/goods/goods_price_merge.h"

#include "pos_module/src/manager/goods_retail_price_memory_cache.h"

namespace pos_module {

std::vector<data_module::SkuItem> mergeCachedPrices(const GoodsRetailPriceMemoryCache* cache,
                                                    const std::vector<data_module::SkuItem>& items) {
    if (!cache) return items;
    std::vector<data_module::SkuItem> merged;
    merged.reserve(items.size());
    for (const auto& item : items) {
        const auto info = cache->priceInfo(item.goodsId, item.id);
        if (!info) {
            merged.push_back(item);
            continue;
        }
        data_module::SkuItemOverrides overrides;
        // retailPrice only tests whether the cache holds this SKU; the price written comes from
        // info.
        if (cache->retailPrice(item.goodsId, item.id)) overrides.originPrice = info->originPrice;
        if (info->maxOriginPrice) overrides.maxOriginPrice = info->maxOriginPrice;
        overrides.stock = info->stock;
        merged.push_back(item.copyWith(overrides));
    }
    return merged;
}

}  // namespace pos_module
