#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/coupon_date.h"

namespace data_module {

// A category of a coupon limited to categories.
struct OrderCouponCategory {
    PAVU_ENTITY(OrderCouponCategory);
    PAVU_FIELD(Opt<int64_t>, categoryId);
    PAVU_FIELD(Opt<std::string>, categoryName);
};

// A product of a coupon limited to products.
struct OrderCouponItem {
    PAVU_ENTITY(OrderCouponItem);
    PAVU_FIELD(Opt<int64_t>, storeId);
    PAVU_FIELD(Opt<int64_t>, skuId);
    PAVU_FIELD(Opt<std::string>, goodsName);
    PAVU_FIELD(Opt<std::string>, rowStatus);
};

// A store a coupon applies to.
struct OrderCouponStore {
    PAVU_ENTITY(OrderCouponStore);
    PAVU_FIELD(Opt<int64_t>, templateId);
    PAVU_FIELD(Opt<int64_t>, storeId);
    PAVU_FIELD(Opt<std::string>, storeNumber);
    PAVU_FIELD(Opt<std::string>, storeName);
};

// One coupon. `couponType`: 2 discount (rate in percent), 4 cash, 6 threshold; `itemScopeType`:
// 1 products, 2 categories, else all. The two validity dates are read by the coupon date rule
// (normalizeCouponDate); a date that fails it stays none, with a debug line, like any value that
// does not convert.
struct OrderCoupon {
    PAVU_ENTITY(OrderCoupon);
    PAVU_FIELD(Opt<int64_t>, couponId);
    PAVU_FIELD(Opt<std::string>, couponName);
    PAVU_FIELD(Opt<std::string>, couponNumber);
    PAVU_FIELD(Opt<int64_t>, couponType);
    PAVU_FIELD(Opt<std::string>, deductionAmount);  // decimal text
    PAVU_FIELD(Opt<std::string>, thresholdAmount);  // decimal text
    // Read and written by the coupon itself, at their place after thresholdAmount.
    Opt<CouponDateTime> validStartTime;
    Opt<CouponDateTime> validEndTime;
    PAVU_FIELD(Opt<int64_t>, storeScopeType);
    PAVU_FIELD(Opt<int64_t>, itemScopeType);
    PAVU_FIELD(List<int64_t>, applicableSkuIds);
    PAVU_FIELD(List<OrderCouponStore>, stores);
    PAVU_FIELD(List<OrderCouponItem>, items);
    PAVU_FIELD(List<OrderCouponCategory>, categories);
};

// The server's answer which coupons a sale can use.
struct OrderCouponListResponse {
    PAVU_ENTITY(OrderCouponListResponse);
    PAVU_FIELD(List<OrderCoupon>, availableCoupons);
    PAVU_FIELD(List<OrderCoupon>, unavailableCoupons);
};

}  // namespace data_module
