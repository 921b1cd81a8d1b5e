/*
 * Converts a promotion record into the action object of its kind. toPromotionAction picks the
 * kind, the helpers fill what the kinds share, and each branch adds its own price, quantity or
 * rate. Absent values become defaults on the way, so the result has no gaps to test for.
 */
#include "data_module/src/domain/policy/promotion_conversion.h"

#include "data_module/src/helper/number_text.h"

namespace data_module {

namespace {

// A record read from the server has every required value; one made in code may not, and the
// conversion still answers (0, the empty text) rather than throw.
template <class Field, class T = typename Field::ValueType>
T promotionConversionValue(const Field& field) {
    // An empty slot yields T{}: 0 for a number, empty text for a string.
    return field.slot().value_or(T{});
}

// The fields every kind takes from the promotion itself.
void promotionConversionCommon(PromotionAction& action, const PromotionEntity& promotion, int64_t actId) {
    // actId is a parameter because it is read from the part of the chosen kind, while the rest
    // comes from the promotion.
    action.id = promotionConversionValue(promotion.id);
    action.storeSkuId = promotionConversionValue(promotion.storeSkuId);
    action.actId = actId;
    action.name = promotionConversionValue(promotion.name);
    action.attributeValue = promotionConversionValue(promotion.attributeValue);
    action.skuId = promotionConversionValue(promotion.skuId);
    action.goodsId = promotionConversionValue(promotion.goodsId);
    action.unitName = promotionConversionValue(promotion.unitName);
    action.unitId = promotionConversionValue(promotion.unitId);
    action.retailPrice = numberText(promotionConversionValue(promotion.retailPrice));
}

// Add-on, bundle and gift share this path, as their parts have the same type; Action must derive
// from PromotionAction and have bundledItems.
template <class Action>
std::shared_ptr<Action> promotionConversionAttached(const PromotionEntity& promotion,
                                                    const PromotionAttachItem& part) {
    auto action = std::make_shared<Action>();
    promotionConversionCommon(*action, promotion, promotionConversionValue(part.actId));
    action->bundledItems = part.bundledItems;
    return action;
}

}  // namespace

std::shared_ptr<PromotionAction> toPromotionAction(const PromotionEntity& promotion) {
    // A kind needs both its flag and its part. The order decides when several qualify: add-on,
    // bundle, gift, then price drop. With isAddOn set but no addPurchase, a complete price drop is
    // still reached.
    if (promotion.isAddOn && promotion.addPurchase) {
        const PromotionAttachItem& part = *promotion.addPurchase;
        auto action = promotionConversionAttached<PromotionAddOn>(promotion, part);
        action->addPrice = numberText(promotionConversionValue(part.addPrice));
        return action;
    }
    if (promotion.isBundle && promotion.bundledSale) {
        const PromotionAttachItem& part = *promotion.bundledSale;
        auto action = promotionConversionAttached<PromotionBundle>(promotion, part);
        action->bundledPrice = numberText(promotionConversionValue(part.bundledPrice));
        return action;
    }
    if (promotion.isGiftPurchase && promotion.giftPurchase) {
        const PromotionAttachItem& part = *promotion.giftPurchase;
        auto action = promotionConversionAttached<PromotionGift>(promotion, part);
        action->qty = promotionConversionValue(part.qty);
        return action;
    }
    if (promotion.isPriceDrop && promotion.priceDrop) {
        const PromotionPriceDropEntity& part = *promotion.priceDrop;
        auto action = std::make_shared<PromotionPriceDrop>();
        promotionConversionCommon(*action, promotion, promotionConversionValue(part.actId));
        // The rate and active price sit one level deeper, in mainItem; without it both are taken
        // as zero.
        action->discountRate = part.mainItem ? promotionConversionValue(part.mainItem->discountRate) : 0;
        action->activePrice =
            numberText(part.mainItem ? promotionConversionValue(part.mainItem->activePrice) : 0.0);
        return action;
    }
    // No kind had both flag and part, so callers must be ready for a null pointer.
    return nullptr;
}

}  // namespace data_module
