// The serial-number guard of the checkout over tables of cart lines.
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/domain/value_object/sku_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {
namespace {

using core_module::QuantityElement;
using data_module::PromotionBundledItem;
using data_module::SkuItem;

// Selects the promotion class that guardLine attaches to a cart line; none leaves the line's
// promotion unset.
enum class GuardKind { none, bundle, addOn, gift, priceDrop, presale };

// Passing nullopt leaves item.serial as constructed, while 0 assigns a list that exists but is
// empty; the table has a blocking case for each. guardItem(3, 6) gives an item of qty 3 with the
// serials SN0 to SN5.
PromotionBundledItem guardItem(int64_t qty, std::optional<int> serials, bool tracked = true) {
    PromotionBundledItem item;
    item.id = 7;
    item.name = "Earphones";
    item.qty = qty;
    item.isSerial = tracked;
    if (serials) {
        std::vector<std::string> list;
        for (int i = 0; i < *serials; ++i) list.push_back("SN" + std::to_string(i));
        item.serial = list;
    }
    return item;
}

// P must have a bundledItems member and derive from PromotionAction, since the filled object is
// handed back as a pointer to that const base.
template <class P>
std::shared_ptr<const data_module::PromotionAction> guardPromotion(std::vector<PromotionBundledItem> items) {
    auto promotion = std::make_shared<P>();
    promotion->bundledItems = std::move(items);
    return promotion;
}

// The quantity stays text until QuantityElement::from reads it, so a table row can give a
// fractional one such as "1.5". For GuardKind::none the items are ignored.
SkuItem guardLine(const char* quantity, GuardKind kind, std::vector<PromotionBundledItem> items) {
    SkuItem line;
    line.name = "Phone";
    line.uuid = "line";
    line.quantity = QuantityElement::from(std::string(quantity));
    switch (kind) {
        case GuardKind::none:
            break;
        case GuardKind::bundle:
            line.promotion = guardPromotion<data_module::PromotionBundle>(items);
            break;
        case GuardKind::addOn:
            line.promotion = guardPromotion<data_module::PromotionAddOn>(items);
            break;
        case GuardKind::gift:
            line.promotion = guardPromotion<data_module::PromotionGift>(items);
            break;
        case GuardKind::priceDrop:
            line.promotion = guardPromotion<data_module::PromotionPriceDrop>(items);
            break;
        case GuardKind::presale:
            line.promotion = guardPromotion<data_module::PromotionPresale>(items);
            break;
    }
    return line;
}

// The table fixes two ways of counting. A bundle needs item qty times line quantity: 2 x 3 takes
// six serials and blocks on seven, and 1.5 x 2 takes three. An add-on needs the item's own qty
// whatever the line quantity, so 3 x item 1 passes with one serial and blocks with three. A
// tracked add-on with an empty list blocks even at qty 0, while gifts, pre-sales and untracked
// items pass without serials.
TEST(CashierSerialGuardTest, EachLineKindPassesOrBlocksByItsSerialCount) {
    struct Case {
        const char* name;
        const char* quantity;
        GuardKind kind;
        std::vector<PromotionBundledItem> items;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"bundle 2 x item 1 with one serial", "2", GuardKind::bundle, {guardItem(1, 1)}, false},
        {"bundle 2 x item 1 with two serials", "2", GuardKind::bundle, {guardItem(1, 2)}, true},
        {"bundle 2 x item 3 with six serials", "2", GuardKind::bundle, {guardItem(3, 6)}, true},
        {"bundle 2 x item 3 with seven serials", "2", GuardKind::bundle, {guardItem(3, 7)}, false},
        {"bundle 1.5 x item 2 with three serials", "1.5", GuardKind::bundle, {guardItem(2, 3)}, true},
        {"add-on 3 x item 1 with one serial", "3", GuardKind::addOn, {guardItem(1, 1)}, true},
        {"add-on 3 x item 1 with three serials", "3", GuardKind::addOn, {guardItem(1, 3)}, false},
        {"bundle item without serial list", "1", GuardKind::bundle, {guardItem(1, std::nullopt)}, false},
        {"add-on item with an empty list", "1", GuardKind::addOn, {guardItem(1, 0)}, false},
        {"add-on item of qty 0 and no serials", "1", GuardKind::addOn, {guardItem(0, 0)}, false},
        {"bundle item not tracked", "2", GuardKind::bundle, {guardItem(1, 0, false)}, true},
        {"second tracked item short", "1", GuardKind::bundle, {guardItem(1, 1), guardItem(2, 1)}, false},
        {"gift item without serials", "1", GuardKind::gift, {guardItem(1, 0)}, true},
        {"price drop", "1", GuardKind::priceDrop, {}, true},
        {"pre-sale item without serials", "1", GuardKind::presale, {guardItem(1, 0)}, true},
        {"no promotion, fractional quantity", "1.5", GuardKind::none, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call gets a cart of one line, so the answer can only be index 0 for a block or -1
        // for a pass.
        EXPECT_EQ(firstUnmatchedSerialLine({guardLine(c.quantity, c.kind, c.items)}), c.passes ? -1 : 0);
    }
}

TEST(CashierSerialGuardTest, TheFirstUnmatchedLineInCartOrderIsReported) {
    const std::vector<SkuItem> lines = {
        guardLine("1", GuardKind::none, {}),
        guardLine("1", GuardKind::gift, {guardItem(1, 0)}),
        guardLine("2", GuardKind::bundle, {guardItem(1, 1)}),
        guardLine("1", GuardKind::addOn, {guardItem(1, 0)}),
    };
    EXPECT_EQ(firstUnmatchedSerialLine(lines), 2);
    EXPECT_EQ(firstUnmatchedSerialLine({lines[3], lines[2]}), 0);
    EXPECT_EQ(firstUnmatchedSerialLine({lines[0], lines[1]}), -1);
    // An empty cart has nothing to block and gives the same -1 as a cart whose lines all pass.
    EXPECT_EQ(firstUnmatchedSerialLine({}), -1);
}

}  // namespace
}  // namespace pos_module
