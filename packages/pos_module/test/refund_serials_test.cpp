// What the refund screens compute while the cashier chooses quantities: the serial numbers of the
// promotion children that go back, the quantity texts read as whole numbers, and the search field
// the two refund serial dialogs set up.

#include "core_module/src/ui/input/text_editing_controller.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/helper/try_parse_int.h"
#include "pos_module/src/screen/refund/refund_cubit.h"
#include "pos_module/src/screen/refund/refund_qty_dialog_page_state.h"

#include <gtest/gtest.h>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using data_module::OrderDetailInfoList;
using data_module::PromotionBundledItem;
using data_module::PromotionItem;
using data_module::RefundPromotionSerialSelection;
using data_module::refundPromotionSerialSelections;
using pos_module::RefundCubit;

// The serials argument keeps three states apart: nullopt for a child that carries none, a list of
// blank texts, and real numbers. The cases below use all three.
PromotionBundledItem serialChild(int64_t id, int64_t qty, std::optional<std::vector<std::string>> serials) {
    PromotionBundledItem child;
    child.id = id;
    child.qty = qty;
    child.serial = std::move(serials);
    return child;
}

std::vector<std::string> numbered(int count) {
    std::vector<std::string> serials;
    for (int i = 1; i <= count; ++i) serials.push_back("S" + std::to_string(i));
    return serials;
}

// The type picks the field the children go into: 1 fills promotionBundledSale, every other value
// fills promotionAddPurchase. A line of type 4 therefore does carry children, so its empty result
// below shows that the type decides and not the mere presence of children.
OrderDetailInfoList serialLine(int64_t actType, const char* sold,
                               std::vector<PromotionBundledItem> children) {
    OrderDetailInfoList line;
    line.id = 7;
    line.nums = core_module::QuantityElement::from(sold);
    line.promotionActType = actType;
    PromotionItem promotion;
    promotion.bundledItems = std::move(children);
    if (actType == 1)
        line.promotionBundledSale = promotion;
    else
        line.promotionAddPurchase = promotion;
    return line;
}

TEST(RefundPromotionSerials, ChildrenGiveTheSerialNumbersThatGoBackWithTheRefundedQuantity) {
    struct Case {
        const char* name;
        OrderDetailInfoList line;
        int64_t quantity;
        std::vector<RefundPromotionSerialSelection> expected;
    };
    // For a bundle the child's qty counts per refunded bundle: 3 x 2 asks for 6 numbers, so S1 to
    // S6 of eight, or all four when only four exist. For an add-on the child gives nothing until
    // the whole line goes back, and then its qty counts once: sold 2, refunded 2, qty 1 gives S1
    // alone.
    const Case cases[] = {
        {"bundle: qty per refunded bundle",
         serialLine(1, "3", {serialChild(11, 3, numbered(8))}),
         2,
         {{11, {"S1", "S2", "S3", "S4", "S5", "S6"}}}},
        {"bundle: all when there are fewer",
         serialLine(1, "3", {serialChild(11, 3, numbered(4))}),
         2,
         {{11, numbered(4)}}},
        {"add-on sold 2 refunded 1", serialLine(2, "2", {serialChild(11, 1, numbered(3))}), 1, {}},
        {"add-on refunded whole", serialLine(2, "2", {serialChild(11, 1, numbered(3))}), 2, {{11, {"S1"}}}},
        {"blank serial numbers are skipped",
         serialLine(1, "1", {serialChild(11, 2, std::vector<std::string>{"", "A", "", "B", "C"})}),
         1,
         {{11, {"A", "B"}}}},
        {"children without serial numbers take no part",
         serialLine(1, "2",
                    {serialChild(11, 1, std::nullopt), serialChild(12, 1, std::vector<std::string>{"", ""}),
                     serialChild(13, 1, numbered(2))}),
         1,
         {{13, {"S1"}}}},
        {"a child of qty 0 gives nothing", serialLine(1, "2", {serialChild(11, 0, numbered(2))}), 1, {}},
        {"a price drop has no children", serialLine(4, "2", {serialChild(11, 1, numbered(2))}), 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refundPromotionSerialSelections(c.line, c.quantity), c.expected);
    }

    // The type says bundle but promotionBundledSale was never filled, so the function has to check
    // the field before it looks for children.
    OrderDetailInfoList noPromotion;
    noPromotion.promotionActType = 1;
    EXPECT_TRUE(refundPromotionSerialSelections(noPromotion, 1).empty());
}

TEST(RefundPromotionSerials, TheCubitGroupsThemByLineForTheQuantitiesEntered) {
    // No sale at all and a sale without a line list both give an empty map, even though a quantity
    // is entered.
    EXPECT_TRUE(RefundCubit::groupPromotionSerials(nullptr, {{7, "1"}}).empty());
    data_module::OrderDetailEntity sale;
    EXPECT_TRUE(RefundCubit::groupPromotionSerials(&sale, {{7, "1"}}).empty());

    // Every line gets a child of qty 1 with two numbers. A refund of 1 takes just the first, which
    // tells the lines apart, and "X" must not turn up in a result.
    const auto line = [](std::optional<int64_t> id, const char* firstSerial) {
        OrderDetailInfoList l =
            serialLine(1, "5", {serialChild(11, 1, std::vector<std::string>{firstSerial, "X"})});
        l.id = id;
        return l;
    };
    sale.infoList = std::vector<OrderDetailInfoList>{
        line(1, "A"), line(2, "B"), line(3, "C"), line(4, "D"), line(std::nullopt, "E"),
        line(6, "F"), line(6, "G")};
    const std::map<int64_t, std::string> quantities = {{1, "1.9"}, {2, "abc"}, {3, "0"}, {6, "1"}};
    const auto grouped = RefundCubit::groupPromotionSerials(&sale, quantities);
    const std::map<int64_t, std::vector<RefundPromotionSerialSelection>> expected = {
        {1, {{11, {"A"}}}},  // 1.9 counts as 1
        {6, {{11, {"G"}}}},  // the later line of the same id
    };
    EXPECT_EQ(grouped, expected);
}

TEST(TryParseInt, ReadsIntegersAndTheIntegerPartOfDecimals) {
    struct Case {
        std::optional<std::string_view> text;
        std::optional<int64_t> value;
    };
    // Decimals are cut towards zero, so -2.5 gives -2 and 0.99 gives 0. Spaces around the number,
    // a plus sign and an exponent are accepted; hexadecimal, NaN and infinity give no value, just
    // as missing text does.
    const Case cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+4", 4},
        {" 7 ", 7},
        {"1.9", 1},
        {"-2.5", -2},
        {"0.99", 0},
        {"1e3", 1000},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.value_or("(none)")));
        EXPECT_EQ(data_module::tryParseInt(c.text), c.value);
    }
}

// The test creates the state object directly, so the constructor runs the set-up step that the
// checks depend on.
class SerialQtyDialogForTest : public pos_module::RefundQtyDialogPageState {
public:
    SerialQtyDialogForTest() { initState(); }
};

TEST(RefundQtyDialogPageState, SetsUpAnEmptySearchFieldReleasedWithTheDialog) {
    auto dialog = std::make_unique<SerialQtyDialogForTest>();
    // A QPointer turns null when its object is destroyed, so the last check can see the release
    // without touching freed memory.
    QPointer<core_module::TextEditingController> search = dialog->searchController();
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->text().isEmpty());
    // The one entry in the bag ties the field to the dialog: the reset() below has to destroy the
    // field as well.
    EXPECT_EQ(dialog->disposeBag().size(), 1u);
    dialog.reset();
    EXPECT_FALSE(search);
}

}  // namespace
