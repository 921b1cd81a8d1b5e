#pragma once

// The checks that hold the reprice to its decimal steps: a cart priced both ways, compared value
// for value, and how many of its tax snapshots the fixed-point pass split itself.

#include "config_module/src/config.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/domain/policy/fixed_point_reprice.h"
#include "data_module/test/random_cart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace data_module::testing {

// Of the values under a complete contract, how many there are and how many of their tax snapshots
// the fixed-point pass split itself; none when the cart does not fit the pass.
struct FixedPointSplits {
    int contracts = 0;
    int inFixedPoint = 0;
};

inline std::optional<FixedPointSplits> fixedPointSplitsOf(const std::vector<SkuItem>& cart,
                                                          std::string_view discount,
                                                          const OrderCoupon* coupon,
                                                          std::optional<std::string_view> couponAmount) {
    FixedPointCart figures;
    if (!fixedPointReprice(figures, cart, discount, coupon, couponAmount,
                           config_module::Config::symbol().decimalDigits))
        return std::nullopt;
    FixedPointSplits splits;
    for (const SkuItem& line : cart) {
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

// Priced by the reprice (over `values` when given, as an earlier reprice left them) and on decimals
// alone: the same values text for text, snapshots included, or the same failure with no values
// left. Answers whether both priced.
inline bool expectPricedAsOnDecimals(const std::vector<SkuItem>& cart, std::string_view discount,
                                     const OrderCoupon* coupon, std::optional<std::string_view> couponAmount,
                                     std::vector<SkuVoItem>* values = nullptr) {
    const auto expected = detail::calculateSkuVoListOnDecimals(cart, discount, coupon, couponAmount);
    std::vector<SkuVoItem> fresh;
    std::vector<SkuVoItem>& actual = values ? *values : fresh;
    const auto done = FinanceUtils::calculateSkuVoListInto(actual, cart, discount, coupon, couponAmount);
    EXPECT_EQ(done.isRight(), expected.isRight());
    if (done.isRight() != expected.isRight()) return false;
    if (expected.isLeft()) {
        EXPECT_EQ(done.left().toString(), expected.left().toString());
        EXPECT_TRUE(actual.empty()) << "half written values kept";
        return false;
    }
    EXPECT_EQ(actual.size(), expected.right().size());
    if (actual.size() != expected.right().size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(actual[i] == expected.right()[i])
            << "line " << i << ", " << firstDifference(actual[i], expected.right()[i]);
    return true;
}

}  // namespace data_module::testing
