/*
 * Adds up the totals of the values a coupon covers, then turns that sum into a discount capped at
 * the sum. getOrderCouponDiscount runs both steps on texts; orderCouponDiscount is the second step
 * alone, for a caller that already holds the sum as a number.
 */
#include "data_module/src/domain/policy/coupon_helper.h"

#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/pricing_arithmetic.h"

#include <algorithm>

namespace data_module {

namespace {

bool isCouponEligible(const OrderCoupon& coupon, const SkuVoItem& value) {
    const auto& skus = coupon.applicableSkuIds;
    return std::find(skus.begin(), skus.end(), value.skuId) != skus.end() &&
           isPositiveAmount(value.totalAmount.text());
}

std::string couponEligibleTotal(const OrderCoupon& coupon, const std::vector<SkuVoItem>& values) {
    std::string total = "0";
    const auto addIfEligible = [&](const SkuVoItem& value) {
        if (isCouponEligible(coupon, value)) total = pricing::addAt(total, value.totalAmount.text(), 9);
    };
    for (const auto& value : values) {
        addIfEligible(value);
        // A child is tested on its own, so it can count even when its main value does not.
        for (const auto& child : value.sub) addIfEligible(child);
    }
    return total;
}

}  // namespace

std::string CouponHelper::getOrderCouponDiscount(const OrderCoupon& coupon,
                                                 const std::vector<SkuVoItem>& values) {
    return pricing::textOf(
        orderCouponDiscount(coupon, pricing::amountOf(couponEligibleTotal(coupon, values))));
}

core_module::Decimal CouponHelper::orderCouponDiscount(const OrderCoupon& coupon,
                                                       const core_module::Decimal& eligibleTotal) {
    using namespace pricing;
    if (core_module::compare(eligibleTotal, Decimal{}) <= 0) return {};
    Decimal amount;
    // An absent type reads as 0 and so gives no discount.
    switch (coupon.couponType.value_or(0)) {
        case 2:
            // A deduction of 15 on a total of 80 gives 80 * 15 * 0.01 = 12.
            amount = at(eligibleTotal * amountOf(coupon.deductionAmount.value_or("0")) *
                            core_module::fixedDecimal(1, 2),
                        9);
            break;
        case 4:
        case 6:
            amount = at(amountOf(coupon.deductionAmount.value_or("0")), 9);
            break;
        default:
            return {};
    }
    // A deduction of 50 on a total of 30 gives 30.
    return core_module::compare(amount, eligibleTotal) <= 0 ? amount : eligibleTotal;
}

}  // namespace data_module
