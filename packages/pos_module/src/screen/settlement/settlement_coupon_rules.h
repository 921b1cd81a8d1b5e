#pragma once

#include "data_module/src/entity/order_coupon_entity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data_module {
struct SkuItem;
}

namespace pos_module {

// The SKU ids a coupon request sends: each line's SKU followed by its gift, add-on or bundle items'
// SKUs, only ids above 0, each once, in first-seen order.
std::vector<int64_t> settlementCouponSkuIds(const std::vector<data_module::SkuItem>& items);

// The coupon's discount on the cart lines priced with the order discount; "0" when the lines cannot
// be priced.
std::string settlementCouponDiscount(const data_module::OrderCoupon& coupon,
                                     const std::vector<data_module::SkuItem>& items,
                                     std::string_view orderDiscount);

// The coupon of the largest positive discount on the cart (the first of equal ones); coupons without
// an id are passed over; none when no coupon takes anything off.
std::optional<data_module::OrderCoupon> bestSettlementCoupon(
    const std::vector<data_module::OrderCoupon>& coupons, const std::vector<data_module::SkuItem>& items,
    std::string_view orderDiscount);

}  // namespace pos_module
