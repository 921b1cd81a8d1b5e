// The cashier's cart edits on a real cart: selection, removal, promotions chosen for a line, the
// line merge rules and a gift that its line no longer reaches.
#include "pos_module/src/screen/cart/cart_operations.h"

#include "pos_module/src/helper/utils/is_zero_price.h"

#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pos_module {
namespace {

using core_module::QuantityElement;
using data_module::CartAggregate;
using data_module::SkuItem;
using pavu_test::await;

SkuItem opsLine(int64_t id, int64_t goodsId, const std::string& price = "10", int64_t qty = 1) {
    SkuItem line;
    line.id = id;
    line.goodsId = goodsId;
    line.name = "Goods " + std::to_string(id);
    line.originPrice = price;
    line.quantity = QuantityElement::from(qty);
    return line;
}

template <class P>
std::shared_ptr<P> opsPromotion(int64_t promotionId, const SkuItem& line) {
    auto p = std::make_shared<P>();
    p->id = promotionId;
    p->storeSkuId = line.id;
    p->goodsId = line.goodsId;
    p->retailPrice = line.originPrice;
    return p;
}

std::shared_ptr<data_module::PromotionGift> opsGift(int64_t promotionId, const SkuItem& line, int64_t qty) {
    auto gift = opsPromotion<data_module::PromotionGift>(promotionId, line);
    gift->qty = qty;
    return gift;
}

// A cart whose lines are added in order, so the last one given is on top.
CartAggregate opsCart(std::vector<SkuItem> lines) {
    CartAggregate cart(1);
    for (auto& line : lines) await(cart::addSku(cart, std::move(line), nullptr));
    return cart;
}

std::vector<int64_t> opsIds(const CartAggregate& cart) {
    std::vector<int64_t> ids;
    for (const auto& line : cart.items) ids.push_back(line.id);
    return ids;
}

cart::PriceLookup opsFixedPrice(std::optional<std::string> price, int* calls) {
    return [price, calls](int64_t, int64_t) -> QCoro::Task<std::optional<std::string>> {
        ++*calls;
        co_return price;
    };
}

TEST(CartOperations, SelectionAndRemovalFollowTheIndex) {
    auto cart = opsCart({opsLine(1, 10), opsLine(2, 20), opsLine(3, 30)});  // lines 3, 2, 1
    EXPECT_EQ(cart::findItem(cart)->id, 3);                                 // the newest is selected

    cart::selectIndex(cart, 2);
    EXPECT_EQ(cart::findItem(cart)->id, 1);
    for (const int64_t outside : {-1, 3, 7}) {
        SCOPED_TRACE(outside);
        cart::selectIndex(cart, outside);
        cart::removeSkuAt(cart, outside);
        EXPECT_EQ(cart::findItem(cart)->id, 1);
        EXPECT_EQ(opsIds(cart), (std::vector<int64_t>{3, 2, 1}));
    }

    cart::removeSkuAt(cart, 1);  // not the selected line: the selection stays
    EXPECT_EQ(cart::findItem(cart)->id, 1);
    cart::removeSkuAt(cart, 1);  // the selected line: the first remaining one takes over
    EXPECT_EQ(opsIds(cart), std::vector<int64_t>{3});
    EXPECT_EQ(cart::findItem(cart)->id, 3);
    cart::removeSkuAt(cart, 0);
    EXPECT_FALSE(cart.selectedItemUuid);
    EXPECT_EQ(cart::totalQuantity(cart), QuantityElement::from(0));
}

TEST(CartOperations, ClearKeepsMemberSalespersonTimeAndSelection) {
    auto cart = opsCart({opsLine(1, 10)});
    data_module::MemberEntity member;
    member.id = 4;
    member.name = "Wanjiru";
    cart.setMember(member);
    data_module::EmployeeEntity seller;
    seller.id = 9;
    cart.salesPerson = seller;
    cart.setNote("deliver");
    const auto time = cart.time;
    const auto selected = cart.selectedItemUuid;
    const auto touched = cart.dateTime;

    cart::clear(cart);
    EXPECT_TRUE(cart.items.empty());
    EXPECT_EQ(cart.note, "");
    EXPECT_EQ(cart.member, member);
    EXPECT_EQ(cart.salesPerson->id, 9);
    EXPECT_EQ(cart.time, time);
    EXPECT_EQ(cart.selectedItemUuid, selected);
    EXPECT_EQ(cart.dateTime, touched);
}

TEST(CartOperations, PromotionsChosenForALine) {
    const SkuItem plain = opsLine(1, 10, "10", 1);
    const auto drop = opsPromotion<data_module::PromotionPriceDrop>(70, plain);
    const auto gift = opsGift(71, plain, 3);

    // two promotions for a promotion-free line: two new lines on top, the second chosen first
    auto cart = opsCart({opsLine(2, 20), plain});
    cart::setSkuPromotions(cart, 0, {drop, gift});
    ASSERT_EQ(cart.items.size(), 3u);
    EXPECT_EQ(cart.items[0].promotion, gift);
    EXPECT_EQ(cart.items[1].promotion, drop);
    EXPECT_EQ(cart.items[2].id, 2);
    EXPECT_NE(cart.items[0].uuid, cart.items[1].uuid);
    EXPECT_EQ(cart.selectedItemUuid, cart.items[0].uuid);
    // the gift needs 3 of the line: the line of quantity 1 becomes 3; the price drop keeps 1
    EXPECT_EQ(cart.items[0].quantity, QuantityElement::from(3));
    EXPECT_EQ(cart.items[1].quantity, QuantityElement::from(1));

    // none chosen for a promotion line: it goes with its promotion siblings; other lines stay
    cart::setSkuPromotions(cart, 1, {});
    EXPECT_EQ(opsIds(cart), std::vector<int64_t>{2});
    EXPECT_EQ(cart.selectedItemUuid, cart.items[0].uuid);

    // none chosen for a promotion-free line changes nothing but the selection
    cart::setSkuPromotions(cart, 0, {});
    EXPECT_EQ(opsIds(cart), std::vector<int64_t>{2});
    cart::setSkuPromotions(cart, 5, {drop});  // outside the lines
    EXPECT_EQ(opsIds(cart), std::vector<int64_t>{2});

    // a gift on a line already above its quantity keeps the line's quantity
    auto many = opsCart({opsLine(1, 10, "10", 5)});
    cart::setSkuPromotions(many, 0, {opsGift(72, many.items[0], 3)});
    EXPECT_EQ(many.items.at(0).quantity, QuantityElement::from(5));
}

TEST(CartOperations, EqualLinesMergeAndSerialLinesJoinOrReplaceTheirNumbers) {
    auto cart = opsCart({opsLine(1, 10, "10", 1), opsLine(1, 10, "12", 2)});
    ASSERT_EQ(cart.items.size(), 1u);
    EXPECT_EQ(cart.items[0].quantity, QuantityElement::from(3));
    EXPECT_EQ(cart.items[0].originPrice, "12");  // the price of the latest add

    // the same SKU line with another promotion is a line of its own
    auto promoted = opsLine(1, 10);
    promoted.promotion = opsPromotion<data_module::PromotionPriceDrop>(70, promoted);
    await(cart::addSku(cart, promoted, nullptr));
    EXPECT_EQ(cart.items.size(), 2u);

    auto serial = [](std::vector<std::string> numbers) {
        auto line = opsLine(5, 50, "100");
        line.isSerial = true;
        line.serials = std::move(numbers);
        line.quantity = QuantityElement::from(static_cast<int64_t>(line.serials.size()));
        return line;
    };
    auto phones = opsCart({serial({"A", "B"})});
    await(cart::addSku(phones, serial({"B", "C"}), nullptr, true));  // scanned: joined, no repeats
    ASSERT_EQ(phones.items.size(), 1u);
    EXPECT_EQ(phones.items[0].serials, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(phones.items[0].quantity, QuantityElement::from(3));
    await(cart::addSku(phones, serial({"D"}), nullptr));  // chosen otherwise: replaced
    EXPECT_EQ(phones.items[0].serials, std::vector<std::string>{"D"});
    EXPECT_EQ(phones.items[0].quantity, QuantityElement::from(1));
}

TEST(CartOperations, BatchReplaceCarriesPromotionsUnlessAGiftIsNoLongerReached) {
    auto drop = opsLine(1, 10, "10", 2);
    drop.promotion = opsPromotion<data_module::PromotionPriceDrop>(70, drop);
    auto gift = opsLine(2, 10, "10", 3);
    gift.promotion = opsGift(71, gift, 3);
    auto cart = opsCart({opsLine(9, 90), drop, gift});

    await(cart::addSkuBatch(cart, 10, true, {opsLine(1, 10, "10", 1), opsLine(2, 10, "10", 2)}, nullptr));
    ASSERT_EQ(cart.items.size(), 3u);
    EXPECT_EQ(cart.items[0].id, 2);
    EXPECT_EQ(cart.items[0].promotion, nullptr);  // the gift needs 3, the new line has 2
    EXPECT_EQ(cart.items[1].id, 1);
    EXPECT_EQ(cart.items[1].promotion, drop.promotion);
    EXPECT_EQ(cart.items[2].id, 9);  // other goods stay

    // without replace the lines are added to what is there
    await(cart::addSkuBatch(cart, 10, false, {opsLine(2, 10, "10", 1)}, nullptr));
    EXPECT_EQ(cart.items.size(), 3u);
    EXPECT_EQ(cart.items[0].quantity, QuantityElement::from(3));
}

TEST(CartOperations, AGiftLineBelowItsQuantitySellsAtTheRetailPriceAndAbsorbsThePlainLine) {
    auto gift = opsLine(1, 10, "10", 3);
    gift.promotion = opsGift(71, gift, 3);
    auto cart = opsCart({opsLine(1, 10, "10", 2), gift, opsLine(7, 70)});  // 7, gift, plain
    int calls = 0;

    // still at the gift's quantity: stored as it is, no price asked
    auto same = cart.items[1];
    auto kept = await(cart::updateSku(cart, 1, same, opsFixedPrice("15", &calls)));
    EXPECT_TRUE(kept.isRight());
    EXPECT_EQ(calls, 0);

    auto lowered = cart.items[1].copyWith({.quantity = QuantityElement::from(1)});
    await(cart::updateSku(cart, 1, lowered, opsFixedPrice("15", &calls)));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(cart.items.size(), 2u);
    EXPECT_EQ(cart.items[1].promotion, nullptr);
    EXPECT_EQ(cart.items[1].changedPrice, "15");
    EXPECT_EQ(cart.items[1].quantity, QuantityElement::from(3));  // 1 + the plain line's 2

    const auto missing = await(cart::updateSku(cart, 5, opsLine(1, 10), opsFixedPrice("15", &calls)));
    EXPECT_TRUE(missing.isLeft());
    EXPECT_EQ(cart.items.size(), 2u);
}

TEST(IsZeroPrice, TextsThatAreNoNumberCountAsZero) {
    struct Case {
        const char* text;
        bool zero;
    };
    constexpr Case kCases[] = {
        {"0", true},     {"0.00", true}, {"", true},   {"abc", true},  {"-0", true},
        {"0.01", false}, {"-1", false},  {"5", false}, {"1e2", false}, {" 5", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isZeroPrice(c.text), c.zero);
    }
}

}  // namespace
}  // namespace pos_module
