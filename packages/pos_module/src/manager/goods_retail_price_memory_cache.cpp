/*
 * Keeps fetched price records in memory by goods id and hands them to a writer in batches. The
 * records live in a State behind a shared pointer, which a running flush holds as well, so the
 * flush can finish after the cache object is gone. putAll stamps each record with a rising
 * version; flush notes the versions it takes, awaits the writer and then erases the records whose
 * version is unchanged. Lookups read the same State, so a price stays visible while it is being
 * written. Nothing here locks, so calls and the resumed flush belong on one thread.
 */
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"

#include "core_base/src/helper/decimal.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/registered_repositories.h"

#include <algorithm>
#include <map>
#include <utility>

namespace pos_module {

using data_module::GoodsPosPullSkuItem;
using data_module::GoodsPosPullSpuItem;

// The order list and the map hold the same goods ids, once each. values() and flush() depend on
// that, since at() throws for an id that the map lacks.
struct GoodsRetailPriceMemoryCache::State {
    struct Entry {
        GoodsPosPullSpuItem item;
        uint64_t version = 0;  // which put the record came from
    };
    std::vector<int64_t> order;  // goods ids, first put first
    std::map<int64_t, Entry> prices;
    uint64_t nextVersion = 1;
    bool isFlushing = false;

    const GoodsPosPullSpuItem* find(int64_t goodsId) const {
        const auto found = prices.find(goodsId);
        return found == prices.end() ? nullptr : &found->second.item;
    }
};

namespace {

QCoro::Task<bool> retailPriceCacheRepositoryWrite(int64_t storeId, std::vector<GoodsPosPullSpuItem> items) {
    const auto repository = registeredGoodsRepository();
    auto write = repository->flushRetailPrices(storeId, std::move(items));
    co_return co_await std::move(write);
}

// The static empty list allows a reference to be returned even for a record without a SKU list.
const std::vector<GoodsPosPullSkuItem>& retailPriceCacheSkus(const GoodsPosPullSpuItem& item) {
    static const std::vector<GoodsPosPullSkuItem> none;
    return item.skuList ? *item.skuList : none;
}

}  // namespace

std::optional<std::string> highestRetailPrice(const std::vector<GoodsPosPullSkuItem>& skus) {
    std::optional<std::string> highest;
    for (const auto& sku : skus) {
        if (!sku.retailPrice) continue;
        // Prices are compared as decimals, not as text: of "9.90" and "10" the result is "10",
        // although "9.90" sorts later as text. Equal values keep the text met first.
        if (!highest || core_module::compare(core_module::parseDecimalOrZero(*sku.retailPrice),
                                             core_module::parseDecimalOrZero(*highest)) > 0) {
            highest = sku.retailPrice;
        }
    }
    return highest;
}

GoodsRetailPriceMemoryCache::GoodsRetailPriceMemoryCache(int64_t storeId, PriceWriter writer)
    : storeId_(storeId), writer_(std::move(writer)), state_(std::make_shared<State>()) {
    if (!writer_) writer_ = retailPriceCacheRepositoryWrite;
}

GoodsRetailPriceMemoryCache::~GoodsRetailPriceMemoryCache() {
    // A flush still waiting for its writer shares this State; it then finds no entries to erase
    // and ends normally.
    state_->prices.clear();
    state_->order.clear();
}

bool GoodsRetailPriceMemoryCache::isFlushing() const {
    return state_->isFlushing;
}

size_t GoodsRetailPriceMemoryCache::size() const {
    return state_->prices.size();
}

void GoodsRetailPriceMemoryCache::putAll(std::vector<GoodsPosPullSpuItem> items, bool autoFlush) {
    for (auto& item : items) {
        const auto goodsId = item.goodsId;
        // Goods already cached keep their place in the order and get a new record and version.
        // Goods 5, 8, 5 in one call leave the order 5, 8 with the second record of 5.
        auto [entry, added] = state_->prices.try_emplace(goodsId);
        if (added) state_->order.push_back(goodsId);
        entry->second.item = std::move(item);
        entry->second.version = state_->nextVersion++;
    }
    // Goods are counted, not SKUs: 100 stay cached, the 101st starts a flush. While another flush
    // runs, the new one returns at once and these records wait for a later one.
    if (autoFlush && state_->prices.size() > kFlushThreshold) {
        // runs on by itself; the caller does not wait for the write
        auto running = flush();
        (void)running;
    }
}

std::optional<std::string> GoodsRetailPriceMemoryCache::retailPrice(int64_t goodsId, int64_t skuId) const {
    const auto* item = state_->find(goodsId);
    if (!item) return std::nullopt;
    const auto& skus = retailPriceCacheSkus(*item);
    const auto sku = std::find_if(skus.begin(), skus.end(), [skuId](const auto& s) { return s.id == skuId; });
    if (sku == skus.end()) return std::nullopt;
    return sku->retailPrice;
}

std::optional<RetailPriceInfo> GoodsRetailPriceMemoryCache::priceInfo(int64_t goodsId, int64_t skuId) const {
    const auto* item = state_->find(goodsId);
    if (!item) return std::nullopt;
    const auto& skus = retailPriceCacheSkus(*item);
    if (skus.empty()) return std::nullopt;
    RetailPriceInfo info;
    info.maxOriginPrice = highestRetailPrice(skus);
    // Stays "0" when the SKU is unknown or has no price, while maxOriginPrice still covers all
    // SKUs of the goods.
    info.originPrice = "0";
    for (const auto& sku : skus) {
        if (sku.id == skuId && sku.retailPrice) info.originPrice = *sku.retailPrice;
    }
    info.stock = item->stock;
    return info;
}

std::vector<GoodsPosPullSpuItem> GoodsRetailPriceMemoryCache::values() const {
    std::vector<GoodsPosPullSpuItem> items;
    items.reserve(state_->order.size());
    for (const auto goodsId : state_->order) items.push_back(state_->prices.at(goodsId).item);
    return items;
}

QCoro::Task<bool> GoodsRetailPriceMemoryCache::flush() {
    // These copies are made before the first suspension. The cache may be destroyed during the
    // co_await, so no member may be touched after it.
    const auto state = state_;
    const auto writer = writer_;
    const auto storeId = storeId_;
    if (state->prices.empty() || state->isFlushing) co_return true;
    state->isFlushing = true;
    std::vector<std::pair<int64_t, uint64_t>> taken;
    taken.reserve(state->order.size());
    for (const auto goodsId : state->order) taken.emplace_back(goodsId, state->prices.at(goodsId).version);
    auto items = values();
    bool written = false;
    try {
        auto write = writer(storeId, std::move(items));
        written = co_await std::move(write);
    } catch (...) {
        // Without this reset every later flush would see one running and return true without
        // writing.
        state->isFlushing = false;
        throw;
    }
    if (written) {
        for (const auto& [goodsId, version] : taken) {
            const auto entry = state->prices.find(goodsId);
            // A record taken as version 7 and replaced during the write as version 9 no longer
            // matches, so the newer price stays for the next flush.
            if (entry != state->prices.end() && entry->second.version == version) state->prices.erase(entry);
        }
        std::erase_if(state->order, [&state](int64_t goodsId) { return !state->prices.contains(goodsId); });
    }
    state->isFlushing = false;
    co_return written;
}

}  // namespace pos_module
