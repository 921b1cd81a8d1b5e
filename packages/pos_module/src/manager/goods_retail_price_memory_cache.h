#pragma once

#include "data_module/src/entity/goods_pull_entity.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// The prices the goods grid copies into a cart line.
struct RetailPriceInfo {
    std::optional<std::string> maxOriginPrice;  // none when no SKU has a price
    std::string originPrice;
    std::optional<core_module::QuantityElement> stock;
};

// The latest retail prices fetched from the server for one store, shown at once and written into
// the store database in batches.
class GoodsRetailPriceMemoryCache {
public:
    // Writes the price records for the store; answers whether they were written.
    using PriceWriter = std::function<QCoro::Task<bool>(int64_t storeId,
                                                        std::vector<data_module::GoodsPosPullSpuItem> items)>;

    static constexpr size_t kFlushThreshold = 100;

    // By default the goods repository writes through the sync worker.
    explicit GoodsRetailPriceMemoryCache(int64_t storeId, PriceWriter writer = {});
    // Disposal: the prices not yet written are dropped.
    ~GoodsRetailPriceMemoryCache();
    GoodsRetailPriceMemoryCache(const GoodsRetailPriceMemoryCache&) = delete;
    GoodsRetailPriceMemoryCache& operator=(const GoodsRetailPriceMemoryCache&) = delete;

    int64_t storeId() const { return storeId_; }
    bool isFlushing() const;
    size_t size() const;

    // Each record replaces the earlier one of its goods; past the threshold a flush starts.
    void putAll(std::vector<data_module::GoodsPosPullSpuItem> items, bool autoFlush = true);
    std::optional<std::string> retailPrice(int64_t goodsId, int64_t skuId) const;
    std::optional<RetailPriceInfo> priceInfo(int64_t goodsId, int64_t skuId) const;
    // The cached records in the order their goods were first put.
    std::vector<data_module::GoodsPosPullSpuItem> values() const;

    // Writes the cached prices; a successful write drops only the records it wrote, so prices put
    // meanwhile go with the next one. False when the writer refused them (they stay cached); true
    // otherwise, also with nothing to write or a flush already running.
    QCoro::Task<bool> flush();

    struct State;

private:
    int64_t storeId_;
    PriceWriter writer_;
    std::shared_ptr<State> state_;
};

// The highest of the prices as its own text; a SKU without a price is left out, none when no SKU
// has one.
std::optional<std::string> highestRetailPrice(const std::vector<data_module::GoodsPosPullSkuItem>& skus);

}  // namespace pos_module
