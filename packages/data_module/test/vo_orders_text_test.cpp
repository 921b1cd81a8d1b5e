// The order body's text written straight (toJsonText) against the compact text of its tree, on
// the seed body and on many random bodies: unicode, control and broken bytes in the texts, absent
// and empty fields and lists, every promotion part, amounts at many places.
#include "entity_test_support.h"

#include "data_module/src/vo/orders_vo.h"
#include "zq_json_kit/src/json_text_writer.h"

#include <random>
#include <type_traits>

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

// Builds one OrdersVo from one seed. Each choice comes from the single engine random_, so the
// number and order of the draws decide the result: adding, removing or moving one draw changes
// what comes after it in a body. That is why a failing seed number is enough to build the same
// body again while this class stays unchanged.
class RandomBody {
public:
    explicit RandomBody(uint32_t seed) : random_(seed) {}

    OrdersVo body() {
        OrdersVo body;
        if (chance(9)) body.form = form();
        if (chance(9)) body.posInfoList = list([this] { return line(); }, 6);
        if (chance(9)) body.settlementList = list([this] { return settlement(); }, 3);
        return body;
    }

private:
    // Takes one draw and keeps its remainder by ten, so chance(9) holds for 0 to 8 and fails for
    // 9. Fields that use it are absent in roughly the rest of the ten cases.
    bool chance(int inTen) { return static_cast<int>(random_() % 10) < inTen; }
    // One draw picks one of four shapes with equal weight: zero, 0 to 99, 0 down to -999, or a
    // full 64-bit pattern. The small shapes keep common values frequent, while the last reaches
    // very long and negative numbers.
    int64_t whole() {
        switch (random_() % 4) {
            case 0:
                return 0;
            case 1:
                return static_cast<int64_t>(random_() % 100);
            case 2:
                // The cast comes before the minus because the draw is unsigned; negating it first
                // would wrap to a huge positive number.
                return -static_cast<int64_t>(random_() % 1000);
            default:
                // Two 32-bit draws fill the upper and the lower half. When the top bit is set, the
                // cast gives a negative number, so both signs occur over the whole int64 range.
                return static_cast<int64_t>((uint64_t{random_()} << 32) | random_());
        }
    }
    // Joins 0 to 4 pieces, repeats allowed. No draw at all and a draw of the empty piece both give
    // an empty text, and a broken piece can stand at the start, in the middle or at the end.
    std::string text() {
        // Static, so the list is built once and shared by all bodies. The quote, the backslash and
        // the control bytes need escapes in JSON, and this is where two separate writers could
        // most easily differ. Changing the number of pieces changes the texts of the existing
        // seeds.
        static const std::vector<std::string> pieces = {
            "",
            "a",
            "Cash",
            " ",
            "\"",
            "\\",
            "\n",
            "\t",
            "\x01",
            "\x1f",
            "\x7f",
            "/",
            "\xc3\xa9",
            "\xe6\x94\xb6\xe9\x93\xb6",
            "\xf0\x9f\x98\x80",
            "\xff",
            "\xc3",
            "\xed\xa0\x80",
            "\xe2\x80\xa8",
            "KSh",
            "\xe2\x82\xac",
            "\xe2\x82\xb9",
            "%",
        };
        std::string out;
        const int count = static_cast<int>(random_() % 5);
        for (int i = 0; i < count; ++i) out += pieces[random_() % pieces.size()];
        return out;
    }
    // A decimal text at 0 to 9 places, as the currencies and the 9-place products write them.
    std::string amount() {
        // The sign, the whole part, the number of places and the digits are drawn in this order: a
        // minus, 305, 2 places, then 4 and 0 give "-305.40". Trailing zeros stay and "-0" can
        // occur, so the writers meet amounts that are not in a shortened form.
        std::string out = random_() % 5 == 0 ? "-" : "";
        out += std::to_string(random_() % 100000);
        const int places = static_cast<int>(random_() % 10);
        // Without places no point is written, so a text such as "12." does not occur.
        if (places > 0) {
            out += '.';
            for (int i = 0; i < places; ++i) out += static_cast<char>('0' + random_() % 10);
        }
        return out;
    }
    // The value is drawn only when the chance hits. A present text can still be empty, so absent
    // and empty are two separate cases for the writers.
    std::optional<std::string> maybeText() { return chance(7) ? std::optional(text()) : std::nullopt; }
    std::optional<std::string> maybeAmount() { return chance(7) ? std::optional(amount()) : std::nullopt; }
    std::optional<int64_t> maybeWhole() { return chance(7) ? std::optional(whole()) : std::nullopt; }
    // Both branches go through QuantityElement::from, one with an amount as a JSON text and one
    // with nothing, so about two of ten quantities are made from no value.
    QuantityElement quantity() {
        return chance(8) ? QuantityElement::from(Json(amount())) : QuantityElement::from(std::nullopt);
    }
    // The element type follows from what make returns, so one helper serves lines, settlements,
    // children, components and texts.
    template <class Make>
    std::vector<std::invoke_result_t<Make>> list(Make make, int most) {
        std::vector<std::invoke_result_t<Make>> out;
        // The length is drawn before the elements and includes the upper bound: most = 6 takes the
        // remainder by 7, giving 0 to 6. An empty list is therefore an ordinary result.
        const int count = static_cast<int>(random_() % static_cast<uint32_t>(most + 1));
        for (int i = 0; i < count; ++i) out.push_back(make());
        return out;
    }
    std::vector<std::string> texts() {
        return list([this] { return text(); }, 3);
    }

    TaxTypeEntity taxType() {
        TaxTypeEntity type;
        type.id = whole();
        type.taxName = text();
        type.taxRate = amount();
        // The C++ remainder keeps the sign of its left side, so the flag is -1, 0 or 1: whole() =
        // -3 gives -1.
        type.emptyRateFlag = whole() % 2;
        return type;
    }
    TaxComponentAmount component() {
        TaxComponentAmount c;
        c.taxItemId = whole();
        c.taxName = text();
        c.rate = amount();
        c.sortNo = whole();
        c.externalTaxCode = maybeText();
        c.taxableAmount = amount();
        c.taxAmount = amount();
        return c;
    }
    TaxSnapshot snapshot() {
        TaxSnapshot s;
        if (chance(8)) s.selectionType = TaxSelectionType::taxGroup;
        s.selectionId = maybeWhole();
        s.selectionName = maybeText();
        s.aggregateRate = amount();
        s.grossAmount = amount();
        s.taxAmount = amount();
        s.currencyPrecision = whole() % 9;
        // The draw sits in the loop's first part so that it is taken once, for 0 to 2 items. In
        // the condition it would be drawn again on each round.
        for (int i = static_cast<int>(random_() % 3); i > 0; --i) {
            // The items get only a name and a rate here; their other fields keep their defaults.
            // Fully filled items are covered by TaxComponentsReadAsTheirTrees.
            TaxSnapshotItem item;
            item.taxName = text();
            item.rate = amount();
            s.items.push_back(item);
        }
        return s;
    }
    // One goods entry inside an add-on, bundle or gift part. The fields set without maybe... or
    // chance are present in each child, while the others vary, down to a whole tax snapshot nested
    // in the child.
    PromotionBundledItem child() {
        PromotionBundledItem item;
        item.id = whole();
        item.goodsId = whole();
        item.skuId = whole();
        item.skuCode = text();
        item.retailPrice = amount();
        item.saleTaxRate = amount();
        if (chance(6)) item.goodsTaxType = taxType();
        item.taxTypeId = maybeWhole();
        item.qty = whole();
        item.name = text();
        item.attributeValue = text();
        item.unitName = text();
        // Two draws, one for presence and one for the value, so absent, true and false all occur.
        if (chance(5)) item.isSerial = chance(5);
        // Gives three cases: absent, present but empty, and filled. An absent list and an empty
        // one may read differently in the text.
        if (chance(5)) item.serial = texts();
        item.priceIncludingTax = amount();
        item.finalPriceIncludingTax = amount();
        item.returnExcludingTaxAmount = maybeAmount();
        item.goodTaxRate = maybeAmount();
        item.couponAmount = maybeAmount();
        item.taxContractVersion = maybeWhole();
        item.taxSelectionType = maybeText();
        item.taxSelectionId = maybeWhole();
        item.taxSelectionName = maybeText();
        item.taxAggregateRate = maybeAmount();
        if (chance(5)) item.taxComponents = list([this] { return component(); }, 2);
        if (chance(3)) item.taxSnapshot = snapshot();
        return item;
    }
    std::vector<PromotionBundledItem> children() {
        return list([this] { return child(); }, 3);
    }
    PosInfoVo line() {
        PosInfoVo l;
        l.id = maybeWhole();
        l.goodsId = maybeWhole();
        l.goodSpecificsInfoId = maybeWhole();
        l.multiUnitName = maybeText();
        l.unitConvertValue = maybeWhole();
        l.price = maybeAmount();
        l.originPriceIncludingTax = maybeAmount();
        l.nums = quantity();
        l.goodsNum = quantity();
        l.returnNums = quantity();
        l.discountAmount = maybeAmount();
        l.total = maybeAmount();
        l.finalPriceTaxIncluded = maybeAmount();
        if (chance(5)) l.serial = texts();
        l.batch = maybeText();
        l.data = maybeText();
        if (chance(3))
            l.relation = RelationPosVo{.form = maybeWhole(), .model = maybeText(), .info = maybeWhole()};
        l.finalPriceIncludingTax = maybeAmount();
        // The three promotion parts are drawn separately, so a line can carry none, one or
        // several. The braces matter: their arguments are evaluated from left to right, which
        // plain call parentheses do not promise, so the draws keep a fixed order.
        if (chance(3)) l.addOnVo = PromotionAddOnVo{whole(), amount(), children()};
        if (chance(3)) l.bundleVo = PromotionBundleVo{whole(), amount(), children()};
        if (chance(3)) l.giftVo = PromotionGiftVo{whole(), amount(), children()};
        l.dropPercent = maybeAmount();
        l.actId = maybeText();
        l.pointRedeemEnabled = maybeWhole();
        l.couponAmount = maybeAmount();
        l.orderType = maybeWhole();
        l.taxTypeId = maybeWhole();
        if (chance(6)) l.taxType = taxType();
        l.taxContractVersion = maybeWhole();
        l.taxSelectionType = maybeText();
        l.taxSelectionId = maybeWhole();
        l.taxSelectionName = maybeText();
        l.taxAggregateRate = maybeAmount();
        if (chance(5)) l.taxComponents = list([this] { return component(); }, 3);
        l.isPresale = maybeWhole();
        l.productionMethod = maybeText();
        if (chance(3)) l.preparedQuantity = quantity();
        // Filled all the same, so that a writer that let it into its text while the other left it
        // out would fail the comparison.
        l.goodsName = maybeText();  // in memory only
        return l;
    }
    SettlementVo settlement() {
        return {.id = maybeWhole(),
                .paymentType = maybeWhole(),
                .paymentTypeDesc = maybeText(),
                .amount = maybeAmount(),
                .confirmStatus = maybeWhole(),
                .timeSecStr = maybeText()};
    }
    OrdersFormVo form() {
        OrdersFormVo f;
        f.id = maybeWhole();
        f.userId = maybeWhole();
        f.cashierName = maybeText();
        f.couponAmount = maybeAmount();
        if (chance(4)) {
            MemberEntity member;
            member.id = maybeWhole();
            // Within a present customer the name and the phone are always set, though possibly
            // empty, while id and actual can be absent.
            member.name = text();
            member.phone = text();
            member.actual = maybeAmount();
            f.customer = member;
        }
        f.shiftId = maybeText();
        f.time = maybeText();
        f.number = maybeText();
        f.total = maybeAmount();
        f.discount = maybeAmount();
        f.data = maybeText();
        f.status = maybeText();
        f.isTaxFree = maybeWhole();
        f.serverTime = maybeText();
        f.pointDeductPoints = maybeWhole();
        f.orderType = maybeWhole();
        f.paidAmount = maybeAmount();
        f.paymentRequestId = maybeText();
        f.validInventory = whole();
        f.paidDepositAmount = maybeAmount();
        f.balanceDueAmount = maybeAmount();
        f.actualAmount = maybeAmount();  // in memory only
        return f;
    }

public:
    // Component amounts as the lines and the tax snapshots write them.
    TaxComponentAmount anyComponent() { return component(); }

private:
    std::mt19937 random_;
};

class OrdersVoTextTest : public JsonTest {};

TEST_F(OrdersVoTextTest, TheSeedBodyReadsAsItsTree) {
    const auto read = OrdersVo::fromJson(seed("local_order_body.json"));
    ASSERT_TRUE(read.isRight());
    const OrdersVo& body = read.right();
    // Without lines in the seed body the comparison below would pass while checking very little,
    // so an empty list stops the test.
    ASSERT_TRUE(body.posInfoList && !body.posInfoList->empty());
    // The texts must agree byte for byte, including key order, escapes, number forms and left-out
    // fields. The tree is the reference, so a mistake made by both ways alike does not show here.
    EXPECT_EQ(body.toJsonText(), json::dumpText(body.toJson()));
}

TEST_F(OrdersVoTextTest, RandomBodiesReadAsTheirTrees) {
    // The seeds are fixed, so each run checks the same 800 bodies. ASSERT stops at the first
    // difference, and RandomBody(seed).body() builds the failing body again.
    for (uint32_t seed = 1; seed <= 800; ++seed) {
        const OrdersVo body = RandomBody(seed).body();
        ASSERT_EQ(body.toJsonText(), json::dumpText(body.toJson())) << "seed " << seed;
    }
}

// The snapshot's items put their rate under "taxRate", the lines' components under "rate".
TEST_F(OrdersVoTextTest, TaxComponentsReadAsTheirTrees) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        const TaxComponentAmount component = RandomBody(seed).anyComponent();
        TaxSnapshotItem item;
        // Assigns only the base part of the item. Both objects then hold the same component
        // values, so the two writers are compared on equal data and only the item's own way of
        // writing differs.
        static_cast<TaxComponentAmount&>(item) = component;
        zq_json_kit::JsonTextWriter componentWriter;
        zq_json_kit::JsonTextWriter itemWriter;
        // Each object gets its own writer, since take() returns what that writer has gathered and
        // the two texts must stay apart.
        component.writeJsonText(componentWriter);
        item.writeJsonText(itemWriter);
        ASSERT_EQ(componentWriter.take(), json::dumpText(component.toJson())) << "seed " << seed;
        ASSERT_EQ(itemWriter.take(), json::dumpText(item.toJson())) << "seed " << seed;
    }
}

// What the local order store keeps is that text.
TEST_F(OrdersVoTextTest, TheOrderRowKeepsTheText) {
    const OrdersVo body = RandomBody(7).body();
    // The expected side is the dumped tree, not toJsonText(), so the row is held to the same
    // reference as the other tests.
    EXPECT_EQ(body.toOrderRow(3).value("meta"), zq_database_kit::DbValue(json::dumpText(body.toJson())));
}

}  // namespace
}  // namespace data_module::testing
