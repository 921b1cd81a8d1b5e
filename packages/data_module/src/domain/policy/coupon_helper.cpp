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
           isPositiveAmount(value.totalAmount);
}

std::string couponEligibleTotal(const OrderCoupon& coupon, const std::vector<SkuVoItem>& values) {
    std::string total = "0";
    const auto addIfEligible = [&](const SkuVoItem& value) {
        if (isCouponEligible(coupon, value)) total = pricing::addAt(total, value.totalAmount, 9);
    };
    for (const auto& value : values) {
        addIfEligible(value);
        for (const auto& child : value.sub) addIfEligible(child);
    }
    return total;
}

}  // namespace

std::string CouponHelper::getOrderCouponDiscount(const OrderCoupon& coupon,
                                                 const std::vector<SkuVoItem>& values) {
    const std::string eligibleTotal = couponEligibleTotal(coupon, values);
    if (!isPositiveAmount(eligibleTotal)) return "0";
    std::string amount;
    switch (coupon.couponType.value_or(0)) {
        case 2:
            amount = pricing::multiplyAt(eligibleTotal, coupon.deductionAmount.value_or("0"), "0.01", 9);
            break;
        case 4:
        case 6:
            amount = pricing::atScale(coupon.deductionAmount.value_or("0"), 9);
            break;
        default:
            return "0";
    }
    return compareAmounts(amount, eligibleTotal) <= 0 ? amount : eligibleTotal;
}

}  // namespace data_module
