/*
 * Loads promotions from the server and fits their items with the tax selection of the local goods.
 * Each item is resolved to a SKU line through a resolver function, which keeps the hydration loop
 * independent of the repository, and the line's tax fields are then copied onto the item. A
 * mismatch between item and goods is raised as a PricingFailure deep in the loop and turned into
 * an empty optional by hydrateStorePromotions. Callers run loadPromotionActions first and pass its
 * result on to the hydration.
 */
#include "pos_module/src/screen/promotion/promotion_tax_contracts.h"

#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/domain/policy/promotion_conversion.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/promotion_entity.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/repository/pos_session_ids.h"

#include <map>
#include <string>

namespace pos_module {
namespace {

// One present field is enough, even an incomplete selection: the caller must then refuse the item
// instead of treating its goods as having no tax data.
bool promotionGoodsHasTaxData(const std::optional<data_module::GoodsEntity>& goods) {
    if (!goods || !goods->spuData) return false;
    const auto& spu = *goods->spuData;
    return spu.taxContractVersion || spu.saleTaxSelectionType || spu.saleTaxGroupId || spu.taxSelection;
}

bool promotionLineHasTaxData(const data_module::SkuItem& line) {
    return line.taxContractVersion || line.saleTaxSelectionType || line.saleTaxGroupId || line.taxSelection;
}

// Goods 12, SKU 34 and unit 5 give "12:34:5". The colons keep goods 1 with SKU 23 apart from goods
// 12 with SKU 3.
std::string promotionResolutionKey(const data_module::PromotionBundledItem& item) {
    return std::to_string(item.goodsId) + ':' + std::to_string(item.skuId) + ':' +
           std::to_string(item.unitId);
}

// Both parameters are taken by value so that they live in the coroutine frame while the goods are
// being read; references could dangle across the await.
QCoro::Task<PromotionTaxSkuResolution> resolvePromotionSku(std::shared_ptr<GoodsRepository> repository,
                                                           data_module::PromotionBundledItem item) {
    auto reading = repository->queryGoodsById(item.goodsId, sessionStoreId());
    const auto goods = co_await std::move(reading);
    co_return resolvePromotionTaxSku(goods, item);
}

}  // namespace

PromotionTaxSkuResolution resolvePromotionTaxSku(const std::optional<data_module::GoodsEntity>& goods,
                                                 const data_module::PromotionBundledItem& item) {
    PromotionTaxSkuResolution resolution;
    // Set before the early return, so that a goods with tax data but no SKU rows still reports it
    // and the hydration can reject the item.
    resolution.goodsHasTaxData = promotionGoodsHasTaxData(goods);
    if (!goods || !goods->skuData) return resolution;
    for (const auto& sku : *goods->skuData) {
        if (sku.skuId != item.skuId) continue;
        if (item.unitId != 0 && sku.goodUnitId != item.unitId) continue;
        auto built = data_module::GoodsItemEither::fromSkuData(*goods, sku);
        // A matching row that does not convert is passed over and the search goes on, so a later
        // row of the same SKU can still supply the line.
        if (built.isRight()) {
            resolution.line = built.right();
            break;
        }
    }
    return resolution;
}

// Both checks run before the first write, so an item that is refused keeps the tax fields it came
// with.
void applyCachedTaxSelection(const data_module::SkuItem& line, data_module::PromotionBundledItem& item) {
    if (!promotionLineHasTaxData(line)) {
        // With no tax data on either side there is nothing to copy, and the item stays as it is.
        if (data_module::hasTaxContractField(item))
            throw data_module::PricingFailure::taxContractSyncRequired(
                "Promotion child tax selection conflicts with the cached goods contract.");
        return;
    }
    if (!line.hasCompleteTaxSelection())
        throw data_module::PricingFailure::taxContractSyncRequired(
            "Promotion child requires its complete cached V1 tax selection.");
    item.taxContractVersion = line.taxContractVersion;
    item.taxSelectionType = line.saleTaxSelectionType;
    // The id, name and rate are read from the same selection that is stored below, so the flat
    // fields and the selection object agree. Without a selection they are cleared, which also
    // removes values sent by the server.
    item.taxSelectionId = line.taxSelection ? line.taxSelection->selectionId() : std::nullopt;
    item.taxSelectionName = line.taxSelection ? line.taxSelection->selectionName() : std::nullopt;
    item.taxAggregateRate =
        line.taxSelection ? std::optional<std::string>(line.taxSelection->aggregateRate()) : std::nullopt;
    item.taxSelection = line.taxSelection;
}

// Items are changed one after another, so a throw leaves the earlier ones already written. The
// loop holds references into bundledItems across the await; the list must not be resized
// meanwhile.
QCoro::Task<PromotionActions> hydratePromotionTaxContracts(
    std::vector<std::shared_ptr<data_module::PromotionAction>> promotions, PromotionSkuResolver resolver) {
    std::map<std::string, PromotionTaxSkuResolution> cache;
    PromotionActions result;
    for (const auto& promotion : promotions) {
        for (auto& item : promotion->bundledItems) {
            const auto key = promotionResolutionKey(item);
            auto found = cache.find(key);
            // Results without a line are cached too, so an item missing from the local goods is
            // looked up once per call, however many promotions contain it.
            if (found == cache.end()) {
                auto resolving = resolver(item);
                auto resolution = co_await std::move(resolving);
                found = cache.emplace(key, std::move(resolution)).first;
            }
            const auto& resolution = found->second;
            if (resolution.line) {
                applyCachedTaxSelection(*resolution.line, item);
            } else if (resolution.goodsHasTaxData || data_module::hasTaxContractField(item)) {
                throw data_module::PricingFailure::taxContractSyncRequired(
                    "Promotion child requires its cached V1 tax selection.");
            }
        }
        result.push_back(promotion->copyWithBundledItems());
    }
    co_return result;
}

QCoro::Task<std::optional<PromotionActions>> hydrateStorePromotions(
    std::shared_ptr<GoodsRepository> repository,
    std::vector<std::shared_ptr<data_module::PromotionAction>> promotions) {
    // The await has to stay inside the try block, because a failure thrown in the hydration
    // coroutine surfaces there. An empty optional means a tax mismatch; an empty list means there
    // were no promotions.
    try {
        auto hydrating =
            hydratePromotionTaxContracts(std::move(promotions), promotionSkuResolver(repository));
        co_return co_await std::move(hydrating);
    } catch (const data_module::PricingFailure& failure) {
        if (failure.kind() != data_module::PricingFailure::Kind::taxContractSyncRequired) throw;
    }
    co_return std::nullopt;
}

PromotionSkuResolver promotionSkuResolver(std::shared_ptr<GoodsRepository> repository) {
    // The lambda is not a coroutine itself. It hands a copy of the repository pointer to one, so
    // the running lookup does not depend on the lambda staying alive.
    return [repository](data_module::PromotionBundledItem item) {
        return resolvePromotionSku(repository, std::move(item));
    };
}

QCoro::Task<std::vector<std::shared_ptr<data_module::PromotionAction>>> loadPromotionActions(
    std::shared_ptr<GoodsRepository> repository, int64_t goodsId, int64_t skuId, int64_t unitId,
    bool related) {
    const int64_t storeId = sessionStoreId();
    std::vector<std::shared_ptr<data_module::PromotionAction>> actions;
    auto request = related ? repository->storeGoodsPromotionV1(goodsId, skuId, storeId, unitId)
                           : repository->storeGoodsPromotion(goodsId, skuId, storeId, unitId);
    const auto answer = co_await std::move(request);
    // A failed request looks the same to the caller as a SKU without promotions.
    if (answer.isLeft()) co_return actions;
    for (const auto& entity : answer.right())
        if (auto action = data_module::toPromotionAction(entity)) actions.push_back(std::move(action));
    co_return actions;
}

}  // namespace pos_module
