#pragma once

#include "data_module/src/domain/value_object/sku_vo_item.h"

#include <functional>
#include <string>
#include <vector>

namespace data_module {

struct OrderDetailInfoList;
struct PosInfoVo;

// The sums a refund document is built from, folded over its lines. Every addition is exact and
// then rounded to 9 places.
struct RefundFolding {
    // The refund's discount: per line its price including tax minus its amount, the children's
    // figures added first when the line goes back whole or is no add-on line (promotionType 0).
    // Writes the debug line "item.totalAmount:<price> <total>" per line.
    static std::string discount(const std::vector<SkuVoItem>& lines);
    // The children's tax: a partly refunded add-on (0) or gift (2) line gives its children's tax
    // no part, every other line all of it.
    static std::string childTax(const std::vector<SkuVoItem>& lines);
    // The coupon given back: the sum of each sold line's coupon share.
    using CouponShareOf = std::function<std::string(const OrderDetailInfoList&)>;
    static std::string coupon(const std::vector<OrderDetailInfoList>& soldLines,
                              const CouponShareOf& couponShareOf);
    // The goods lines a refund body keeps: those with a quantity other than zero.
    static std::vector<PosInfoVo> countedLines(std::vector<PosInfoVo> lines);
};

}  // namespace data_module
