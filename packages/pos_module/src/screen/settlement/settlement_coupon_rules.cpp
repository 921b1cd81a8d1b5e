/*
 * Works out what coupons need to know of a cart: the SKU ids to ask with, the discount of one
 * coupon, and the coupon that takes off most. Both discount functions first price the lines
 * through the same helper and hand the result to CouponHelper. Nothing is kept between calls.
 */
#include "pos_module/src/screen/settlement/settlement_coupon_rules.h"

#include "data_module/src/domain/policy/coupon_helper.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/helper/amount_compare.h"

#include <algorithm>

namespace pos_module {

namespace {

bool settlementCouponRulesCarriesItems(const data_module::PromotionAction& promotion) {
    const auto kind = promotion.kind();
    return kind == data_module::PromotionKind::gift || kind == data_module::PromotionKind::addOn ||
           kind == data_module::PromotionKind::bundle;
}

std::optional<std::vector<data_module::SkuVoItem>> settlementCouponRulesPriced(
    const std::vector<data_module::SkuItem>& items, std::string_view orderDiscount) {
    // A pricing failure becomes an empty optional, and each caller picks its own answer for it:
    // "0" for a discount, no coupon for the best one.
    auto priced = data_module::FinanceUtils::calculateSkuVoList(items, orderDiscount);
    if (priced.isLeft()) return std::nullopt;
    return std::move(priced.right());
}

}  // namespace

std::vector<int64_t> settlementCouponSkuIds(const std::vector<data_module::SkuItem>& items) {
    std::vector<int64_t> ids;
    const auto keep = [&ids](int64_t id) {
        // Ids 5, 0, 7, 5 give 5, 7: zero and negative ids and repeats are dropped, and the first
        // position counts.
        if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    for (const auto& line : items) {
        keep(line.skuId);
        // Bundled items of other promotion kinds are left out of the request.
        if (!line.promotion || !settlementCouponRulesCarriesItems(*line.promotion)) continue;
        for (const auto& item : line.promotion->bundledItems) keep(item.skuId);
    }
    return ids;
}

std::string settlementCouponDiscount(const data_module::OrderCoupon& coupon,
                                     const std::vector<data_module::SkuItem>& items,
                                     std::string_view orderDiscount) {
    const auto priced = settlementCouponRulesPriced(items, orderDiscount);
    if (!priced) return "0";
    return data_module::CouponHelper::getOrderCouponDiscount(coupon, *priced);
}

std::optional<data_module::OrderCoupon> bestSettlementCoupon(
    const std::vector<data_module::OrderCoupon>& coupons, const std::vector<data_module::SkuItem>& items,
    std::string_view orderDiscount) {
    const auto priced = settlementCouponRulesPriced(items, orderDiscount);
    if (!priced) return std::nullopt;
    std::string bestAmount = "0";
    std::optional<data_module::OrderCoupon> best;
    for (const auto& coupon : coupons) {
        if (!coupon.couponId) continue;
        std::string amount = data_module::CouponHelper::getOrderCouponDiscount(coupon, *priced);
        // The comparison is strict and starts from "0", so discounts 3, 5, 5 pick the second
        // coupon, and a list of zero discounts picks none.
        if (data_module::compareAmounts(amount, bestAmount) > 0) {
            bestAmount = std::move(amount);
            best = coupon;
        }
    }
    return best;
}

}  // namespace pos_module
