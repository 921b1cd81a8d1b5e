#pragma once

#include "core_base/src/helper/decimal.h"
#include "data_module/src/domain/value_object/sku_vo_item.h"

#include <string>
#include <vector>

namespace data_module {

struct OrderCoupon;

// How much an order coupon takes off a priced cart.
struct CouponHelper {
    // The coupon's discount over the values (main values with their children) whose SKU the coupon
    // lists and whose total is above 0: type 2 a percentage of their total, 4 and 6 the deduction
    // amount, never more than their total; "0" when nothing is eligible or the type is unknown.
    // At most 9 places. Changes nothing.
    static std::string getOrderCouponDiscount(const OrderCoupon& coupon,
                                              const std::vector<SkuVoItem>& values);
    // The same discount from the eligible values' total (at 9 places), as a number.
    static core_module::Decimal orderCouponDiscount(const OrderCoupon& coupon,
                                                    const core_module::Decimal& eligibleTotal);
};

}  // namespace data_module
