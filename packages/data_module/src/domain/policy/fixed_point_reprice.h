#pragma once

// The figures of a reprice in whole numbers at fixed places: one pass over the cart with 128-bit
// machine integers, no number built in memory per step. It rounds, cuts and orders every step as
// the decimal reprice of FinanceUtils does, so its figures are the same numbers; it answers
// nothing where an amount text has more than 9 places or lies past 10^9, a quantity is past what
// its text reads back exactly, a step leaves 128 bits, or a pricing quotient ends past its cut.
// It splits the tax snapshots of lines under a complete contract too, at the currency's places; a
// split that leaves the form (or that the decimal split refuses) is left to the decimal split.

#include "core_base/src/helper/decimal.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace data_module {

struct OrderCoupon;
struct SkuItem;

// One value's figures, each a mantissa at 9 places.
struct FixedPointFigures {
    core_module::Int128 originPriceIncludingTax = 0;
    core_module::Int128 priceIncludingTax = 0;
    core_module::Int128 taxInclusivePrice = 0;  // a presale's is its retail price text instead
    core_module::Int128 taxExclusivePrice = 0;
    core_module::Int128 goodsDiscountRate = 0;
    core_module::Int128 includeTaxDiscount = 0;
    core_module::Int128 finalPriceIncludingTax = 0;
    core_module::Int128 noIncludeTaxDiscount = 0;
    core_module::Int128 taxableAmount = 0;
    core_module::Int128 taxAmount = 0;
    core_module::Int128 totalAmount = 0;
    core_module::Int128 couponAmount = 0;  // of every value once a coupon is given
    int taxSplit = -1;  // its tax snapshot's in FixedPointCart::taxSplits; -1: none or on decimals
};

// A tax snapshot's split as TaxSnapshotCalculator::split gives it, each a mantissa at the
// currency's places, with the taxable amount the split would give without the discount share.
struct FixedPointTaxSplit {
    core_module::Int128 grossAmount = 0;
    core_module::Int128 discountAmount = 0;
    core_module::Int128 taxableAmount = 0;
    core_module::Int128 taxAmount = 0;
    core_module::Int128 undiscountedTaxable = 0;
    std::size_t firstComponentTax = 0;  // in FixedPointCart::componentTaxes, one per component
};

struct FixedPointCart {
    std::vector<FixedPointFigures> values;    // one per line
    std::vector<FixedPointFigures> children;  // one per promotion item of a gift, add-on or bundle
    std::vector<FixedPointTaxSplit> taxSplits;
    std::vector<core_module::Int128> componentTaxes;
};

// The figures of FinanceUtils::calculateSkuVoList's values for this cart, when it fits the form;
// the tax snapshots split at `currencyPlaces`.
bool fixedPointReprice(FixedPointCart& out, const std::vector<SkuItem>& lines,
                       std::string_view afterTaxDiscount, const OrderCoupon* coupon,
                       std::optional<std::string_view> couponAmount, int currencyPlaces);

}  // namespace data_module
