#pragma once

// The checks that hold the reprice to its decimal steps: a cart priced both ways, compared value
// for value, and how many of its tax snapshots the fixed-point pass split itself.

#include "config_module/src/config.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/domain/policy/fixed_point_reprice.h"
#include "data_module/test/random_cart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data_module::testing {

// A cart to price with its order discount and coupon, as the reprice takes them.
struct CartToPrice {
    std::vector<SkuItem> lines;
    std::string discount = "0";
    std::optional<OrderCoupon> coupon;
    std::optional<std::string> couponAmount;

    const OrderCoupon* couponGiven() const { return coupon ? &*coupon : nullptr; }
    std::optional<std::string_view> amountGiven() const {
        return couponAmount ? std::optional<std::string_view>(*couponAmount) : std::nullopt;
    }
    bool fitsFixedPoint() const {
        FixedPointCart figures;
        return fixedPointReprice(figures, lines, discount, couponGiven(), amountGiven(),
                                 config_module::Config::symbol().decimalDigits);
    }
};

// Of the values under a complete contract, how many there are and how many of their tax snapshots
// the fixed-point pass split itself; none when the cart does not fit the pass.
struct FixedPointSplits {
    int contracts = 0;
    int inFixedPoint = 0;
};

inline std::optional<FixedPointSplits> fixedPointSplitsOf(const CartToPrice& c) {
    FixedPointCart figures;
    if (!fixedPointReprice(figures, c.lines, c.discount, c.couponGiven(), c.amountGiven(),
                           config_module::Config::symbol().decimalDigits))
        return std::nullopt;
    FixedPointSplits splits;
    for (const SkuItem& line : c.lines) {
        splits.contracts += line.taxSelection && line.hasCompleteTaxSelection() ? 1 : 0;
        const bool withChildren = line.promotion && line.promotion->kind() != PromotionKind::priceDrop &&
                                  line.promotion->kind() != PromotionKind::presale;
        if (!withChildren) continue;
        for (const auto& item : line.promotion->bundledItems)
            splits.contracts += item.taxSelection && hasCompleteTaxSelection(item) ? 1 : 0;
    }
    for (const auto* row : {&figures.values, &figures.children})
        for (const FixedPointFigures& value : *row) splits.inFixedPoint += value.taxSplit >= 0 ? 1 : 0;
    return splits;
}

// The cart priced by the reprice (into `values`, as an earlier reprice may have left them) and on
// decimals alone: the first thing they disagree on ("" when the values are the same text for text,
// snapshots included, or the failures the same with no values left), and whether both priced.
struct DecimalComparison {
    std::string difference;
    bool priced = false;
};

inline DecimalComparison compareWithDecimals(const CartToPrice& c, std::vector<SkuVoItem>& values) {
    const auto expected =
        detail::calculateSkuVoListOnDecimals(c.lines, c.discount, c.couponGiven(), c.amountGiven());
    const auto done =
        FinanceUtils::calculateSkuVoListInto(values, c.lines, c.discount, c.couponGiven(), c.amountGiven());
    if (done.isRight() != expected.isRight()) return {"one failed, the other priced"};
    if (expected.isLeft()) {
        if (done.left().toString() != expected.left().toString()) return {"failures"};
        return {values.empty() ? "" : "half written values kept"};
    }
    if (values.size() != expected.right().size()) return {"value counts"};
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!(values[i] == expected.right()[i]))
            return {"line " + std::to_string(i) + ", " + firstDifference(values[i], expected.right()[i]),
                    true};
    return {"", true};
}

inline std::string differenceFromDecimals(const CartToPrice& c) {
    std::vector<SkuVoItem> values;
    return compareWithDecimals(c, values).difference;
}

// The same as an expectation; answers whether both priced.
inline bool expectPricedAsOnDecimals(const CartToPrice& c, std::vector<SkuVoItem>* values = nullptr) {
    std::vector<SkuVoItem> fresh;
    const auto compared = compareWithDecimals(c, values ? *values : fresh);
    EXPECT_EQ(compared.difference, "");
    return compared.priced;
}

}  // namespace data_module::testing
