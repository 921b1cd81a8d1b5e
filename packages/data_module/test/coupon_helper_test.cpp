// The order coupon's discount over priced cart values, and the money comparisons beside it.

#include "data_module/src/domain/policy/coupon_helper.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/amount_compare.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace data_module {
namespace {

// Builds the priced cart values that the coupon tests pass to
// CouponHelper::getOrderCouponDiscount, nesting children under sub so that one value can form a
// small tree. The coupon tests set type, amount and SKU list on an OrderCoupon and compare the
// discount as text, so "25.0" would not pass for "25". The last test needs no cart: it checks
// compareAmounts and isPositiveAmount on plain strings.
SkuVoItem pricedValue(int64_t skuId, const char* total, std::vector<SkuVoItem> children = {}) {
    SkuVoItem value;
    value.skuId = skuId;
    value.totalAmount = total;
    value.sub = std::move(children);
    return value;
}

// An absent type or amount is a case of its own, distinct from type 0 or an amount of "0".
struct CouponCase {
    const char* name;
    std::optional<int64_t> type;
    std::optional<std::string> amount;
    std::vector<int64_t> skus;
    const char* discount;
};

TEST(CouponHelperTest, DiscountByTypeCappedAtTheEligibleTotal) {
    // eligible: 100 and 150 of SKUs 1 and 2; SKU 3 (70) is listed by some cases only
    const std::vector<SkuVoItem> values = {pricedValue(1, "100"), pricedValue(2, "150"),
                                           pricedValue(3, "70")};
    // Type 2 takes a percentage of the listed SKUs' sum: 12.5 of 100 + 150 + 70 = 320 gives 40.
    // Types 4 and 6 take the amount itself, at most that sum, so 300 against 250 gives 250. The
    // tiny percentage of 100 comes to 0.0000000004, which is gone at nine places.
    const CouponCase cases[] = {
        {"percentage 10", 2, "10", {1, 2}, "25"},
        {"percentage with places", 2, "12.5", {1, 2, 3}, "40"},
        {"percentage below the 9th place", 2, "0.0000000004", {1}, "0"},
        {"cash 300 capped", 4, "300", {1, 2}, "250"},
        {"cash 30", 4, "30", {1, 2}, "30"},
        {"cash with more than 9 places", 4, "30.1234567891", {1, 2}, "30.123456789"},
        {"cash without amount", 4, std::nullopt, {1, 2}, "0"},
        {"threshold 20 like cash", 6, "20", {1}, "20"},
        {"type 8", 8, "20", {1}, "0"},
        {"type 0", 0, "20", {1}, "0"},
        {"no type", std::nullopt, "20", {1}, "0"},
        {"no listed SKUs", 4, "20", {}, "0"},
        {"listed SKU not in the cart", 4, "20", {9}, "0"},
        {"unreadable amount", 4, "ten", {1}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderCoupon coupon;
        coupon.couponType = c.type;
        coupon.deductionAmount = c.amount;
        coupon.applicableSkuIds = c.skus;
        EXPECT_EQ(CouponHelper::getOrderCouponDiscount(coupon, values), c.discount);
    }
}

TEST(CouponHelperTest, ChildrenCountOnTheirOwnAndZeroTotalsNever) {
    const std::vector<SkuVoItem> values = {
        pricedValue(1, "80", {pricedValue(5, "20"), pricedValue(6, "0")}),
        pricedValue(7, "0"),
        pricedValue(8, "-5"),
    };
    OrderCoupon coupon;
    coupon.couponType = 4;
    coupon.deductionAmount = "500";
    // SKU 1 is left out, so its 80 must not count although its child 5 is listed. Adding the -5 of
    // SKU 8 would give 15 instead of 20.
    coupon.applicableSkuIds = {5, 6, 7, 8};
    EXPECT_EQ(CouponHelper::getOrderCouponDiscount(coupon, values), "20");  // only the child of 20
    coupon.applicableSkuIds = {6, 7, 8};
    EXPECT_EQ(CouponHelper::getOrderCouponDiscount(coupon, values), "0");
    EXPECT_EQ(CouponHelper::getOrderCouponDiscount(coupon, {}), "0");
}

TEST(AmountCompareTest, ReadsDecimalsExactlyAndAnythingElseAsZero) {
    struct Case {
        const char* a;
        std::optional<const char*> b;
        int sign;
    };
    // Several pairs differ only beyond the precision of a double: 99.999999999999999999999 would
    // round to 100 and compare equal to 1e2. Reading "12,5" up to its comma would give 12 and a
    // sign of 1.
    const Case cases[] = {
        {"10.0", "10", 0},      {"abc", std::nullopt, 0},
        {"0", std::nullopt, 0}, {"1e2", "99.999999999999999999999", 1},
        {"-0.01", "0", -1},     {"0.1", "0.10000000000000000000000000001", -1},
        {"12,5", "0", 0},  // no separators
        {" 5", "0", 0},    // nothing around the number
        {"-1E-3", "-0.001", 0}, {"123456789012345678901234567890", "123456789012345678901234567889", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b.value_or("absent"));
        const int result = compareAmounts(c.a, c.b ? std::optional<std::string_view>(*c.b) : std::nullopt);
        // Only the sign of the result is checked, so compareAmounts may return any magnitude.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
    EXPECT_FALSE(isPositiveAmount("-0.01"));
    EXPECT_TRUE(isPositiveAmount("1e2"));
    EXPECT_TRUE(isPositiveAmount("0.000000000000000000001"));
    EXPECT_FALSE(isPositiveAmount("0"));
    EXPECT_FALSE(isPositiveAmount("abc"));
    EXPECT_FALSE(isPositiveAmount(""));
}

}  // namespace
}  // namespace data_module
