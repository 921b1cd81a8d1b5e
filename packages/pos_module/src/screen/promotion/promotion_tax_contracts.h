#pragma once

#include "data_module/src/domain/value_object/sku_item.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace data_module {
struct GoodsEntity;
struct PromotionBundledItem;
}  // namespace data_module

// How the items of the server's promotions get the tax selection cached with their goods, shared by
// the promotion chooser of a cart line and the related-promotion dialog.
namespace pos_module {

class GoodsRepository;

using PromotionActions = std::vector<std::shared_ptr<const data_module::PromotionAction>>;

// One promotion item looked up in the local goods data.
struct PromotionTaxSkuResolution {
    std::optional<data_module::SkuItem> line;  // the item's SKU as a cart line, none when not buildable
    bool goodsHasTaxData = false;              // the goods carries any of its tax selection fields
};

using PromotionSkuResolver =
    std::function<QCoro::Task<PromotionTaxSkuResolution>(data_module::PromotionBundledItem)>;

// The first SKU row of the item's SKU (and of its unit, unless the item's unit is 0) that makes a line.
PromotionTaxSkuResolution resolvePromotionTaxSku(const std::optional<data_module::GoodsEntity>& goods,
                                                 const data_module::PromotionBundledItem& item);

// Gives the item the line's tax selection. Throws PricingFailure (taxContractSyncRequired) when the
// item carries tax data the goods has not, or the goods' selection is incomplete.
void applyCachedTaxSelection(const data_module::SkuItem& line, data_module::PromotionBundledItem& item);

// Writes the tax fields of every item in place (the items stay shared with the server records),
// one resolution per goods, SKU and unit; answers the promotions in their order. Throws
// PricingFailure (taxContractSyncRequired) at the first item whose tax data does not fit.
QCoro::Task<PromotionActions> hydratePromotionTaxContracts(
    std::vector<std::shared_ptr<data_module::PromotionAction>> promotions, PromotionSkuResolver resolver);

// The resolver over the goods of the current store.
PromotionSkuResolver promotionSkuResolver(std::shared_ptr<GoodsRepository> repository);

// The promotions hydrated over the current store's goods; none when the local tax contracts are out
// of date, for the caller to tell the cashier. A pricing failure of another kind passes on.
QCoro::Task<std::optional<PromotionActions>> hydrateStorePromotions(
    std::shared_ptr<GoodsRepository> repository,
    std::vector<std::shared_ptr<data_module::PromotionAction>> promotions);

// The server's promotions of the SKU line as actions, records of no known kind dropped; a failed
// request is an empty list. `related` asks for those in which the line is another product's item.
QCoro::Task<std::vector<std::shared_ptr<data_module::PromotionAction>>> loadPromotionActions(
    std::shared_ptr<GoodsRepository> repository, int64_t goodsId, int64_t skuId, int64_t unitId,
    bool related);

}  // namespace pos_module
