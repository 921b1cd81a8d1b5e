// The ERP goods pickers' basket: both totals after every change, removal at quantity 0, lowering a
// goods across its lines, merging equal lines and indexes past the end.

#include "erp_module/src/pricing/cart_aggregate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace erp_module {
namespace {

using core_module::QuantityElement;

SkuItem erpCartLine(int64_t goodsId, int64_t skuId, const char* price, const char* quantity) {
    SkuItem line;
    line.goodsId = goodsId;
    line.skuId = skuId;
    line.unitId = 1;
    line.price = {.price = price};
    line.quantity = QuantityElement::from(quantity);
    return line;
}

std::vector<std::string> erpCartQuantities(const CartAggregate& cart) {
    std::vector<std::string> quantities;
    for (const auto& line : cart.skuList()) quantities.push_back(line.quantity.toJson());
    return quantities;
}

// Goods 1 split over two lines (2 + 3), goods 2 on one line (4).
CartAggregate erpCartOfThreeLines() {
    CartAggregate cart;
    cart.replaceAll(
        {erpCartLine(1, 11, "10", "2"), erpCartLine(2, 21, "1.5", "4"), erpCartLine(1, 12, "3", "3")});
    return cart;
}

TEST(ErpCartAggregateTest, AnEmptyCartAndReplaceAllCarryBothTotals) {
    CartAggregate cart;
    EXPECT_EQ(cart.skuQuantity(), QuantityElement::from(0));
    EXPECT_EQ(cart.totalPrice(), "0");

    cart = erpCartOfThreeLines();
    EXPECT_EQ(cart.skuQuantity(), QuantityElement::from(9));
    EXPECT_EQ(cart.totalPrice(), "35");  // 20 + 6 + 9
    EXPECT_EQ(cart.quantityOf(1), QuantityElement::from(5));
    EXPECT_EQ(cart.quantityOf(9), QuantityElement::from(0));

    SkuItem discounted = erpCartLine(3, 31, "10", "1.5");
    discounted.price.discount.rate = "10";
    cart.replaceAll({discounted});
    EXPECT_EQ(cart.totalPrice(), "13.5");
}

TEST(ErpCartAggregateTest, UpdateQuantityRemovesTheLineAtZeroOrBelow) {
    struct Case {
        const char* quantity;
        std::vector<std::string> quantities;
        const char* total;
    };
    const Case kCases[] = {
        {"5", {"2", "5", "3"}, "36.5"},
        {"0", {"2", "3"}, "29"},
        {"-1", {"2", "3"}, "29"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.quantity);
        CartAggregate cart = erpCartOfThreeLines();
        cart.updateQuantity(1, QuantityElement::from(c.quantity));
        EXPECT_EQ(erpCartQuantities(cart), c.quantities);
        EXPECT_EQ(cart.totalPrice(), c.total);
    }
}

TEST(ErpCartAggregateTest, IndexesPastTheEndChangeAndRecalculateNothing) {
    CartAggregate stale = erpCartOfThreeLines();
    const std::string total = stale.totalPrice();
    stale.updateIndexSkuItem(3, erpCartLine(5, 51, "100", "1"));
    stale.updateQuantity(3, QuantityElement::from(0));
    stale.removeIndexItem(7);
    EXPECT_EQ(stale.skuList().size(), 3u);
    EXPECT_EQ(stale.totalPrice(), total);

    stale.updateIndexSkuItem(0, erpCartLine(5, 51, "100", "1"));
    EXPECT_EQ(stale.totalPrice(), "115");
    stale.removeIndexItem(0);
    EXPECT_EQ(stale.totalPrice(), "15");
    EXPECT_EQ(stale.skuQuantity(), QuantityElement::from(7));
}

TEST(ErpCartAggregateTest, AddingAnEqualLineRaisesItsQuantity) {
    CartAggregate cart = erpCartOfThreeLines();
    SkuItem same = erpCartLine(2, 21, "1.5", "6");
    same.stock = QuantityElement::from(40);  // stock takes no part in equality
    cart.addSkuList({same, erpCartLine(2, 22, "1.5", "1")});
    EXPECT_EQ(erpCartQuantities(cart), (std::vector<std::string>{"2", "10", "3", "1"}));
    EXPECT_EQ(cart.skuQuantity(), QuantityElement::from(16));
    EXPECT_EQ(cart.totalPrice(), "45.5");
}

TEST(ErpCartAggregateTest, LoweringAGoodsTakesFromItsLinesInOrderAndNeverFromAnother) {
    struct Case {
        const char* amount;
        std::vector<std::string> quantities;
        const char* total;
    };
    const Case kCases[] = {
        {"1", {"1", "4", "3"}, "25"},
        {"2", {"4", "3"}, "15"},        // the first line is used up and goes
        {"3.5", {"4", "1.5"}, "10.5"},  // then the next goods line
        {"5", {"4"}, "6"},
        {"50", {"4"}, "6"},  // the rest is not carried to goods 2
        {"0", {"2", "4", "3"}, "35"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.amount);
        CartAggregate cart = erpCartOfThreeLines();
        cart.updateSkuQuantity(1, QuantityElement::from(c.amount));
        EXPECT_EQ(erpCartQuantities(cart), c.quantities);
        EXPECT_EQ(cart.totalPrice(), c.total);
    }

    CartAggregate cart = erpCartOfThreeLines();
    cart.updateSkuQuantity(9, QuantityElement::from(1));
    EXPECT_EQ(erpCartQuantities(cart), (std::vector<std::string>{"2", "4", "3"}));
}

}  // namespace
}  // namespace erp_module
