// The stored cart: CartAggregate's meta, the cart line's stored form, the lenient readers, the
// line copy and the line identity rules.
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/policy/cart_line_identity.h"
#include "data_module/src/domain/value_object/json_value_parser.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <regex>

namespace data_module {
namespace {

using core_module::QuantityElement;
using Json = nlohmann::ordered_json;
using namespace std::chrono;

// Builds a wall-clock time without a zone. The last argument counts microseconds, so 7000 means 7
// milliseconds.
LocalDateTime at(int y, unsigned mo, unsigned d, int h, int mi, int s, int64_t micros) {
    return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s} +
           microseconds{micros};
}

// A line with a value in every stored field.
SkuItem fullLine(int64_t id) {
    // Only uuid, id and nothing else depend on the argument, so two lines made with the same id
    // are equal and count as the same line when a cart is restored.
    SkuItem line;
    line.uuid = "line-" + std::to_string(id);
    line.goodsId = 501;
    line.skuId = 601;
    line.unitId = 3;
    line.baseUnitId = 2;
    line.unitConvertValue = 12;
    line.id = id;
    line.unitName = "box";
    line.name = "Green tea";
    line.originPrice = "12.5";
    // Differs from the origin price on purpose, because a missing maximum falls back to that price
    // and equal values would hide a lost field.
    line.maxOriginPrice = "14";
    line.changedPrice = "11";
    line.imageURL = "https://img/1.png";
    line.quantity = QuantityElement::from("2.5");
    line.isSingleSku = true;
    line.isMulUnit = true;
    line.isMulSpecification = true;
    // The line has serials but is not marked as a serial line, so its quantity of 2.5 is kept and
    // is not replaced by the number of serials.
    line.isSerial = false;
    line.specificationAttribute = "green/500g";
    line.serials = {"SN1", "SN2"};
    line.saleTaxRate = "16";
    TaxTypeEntity tax;
    tax.id = 4;
    tax.taxName = "VAT";
    tax.taxRate = "16";
    line.saleTaxType = tax;
    line.taxContractVersion = 1;
    line.saleTaxSelectionType = "SINGLE_RATE";
    line.saleTaxGroupId = 77;
    line.taxSelection = TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::singleRate,
         .selectionId = 9,
         .selectionName = "VAT 16",
         .aggregateRate = "16",
         .enabledForSelection = true,
         .components = {TaxComponent{.taxItemId = 9, .taxName = "VAT", .rate = "16", .sortNo = 1}}});
    line.stock = QuantityElement::from("40");
    line.isSubBundle = true;
    line.isSubAddOn = true;
    line.isBundle = true;
    line.isAddOn = true;
    line.isGiftPurchase = true;
    line.isPriceDrop = true;
    line.isPresale = true;
    line.priceDropRate = 15;
    line.pointRedeemEnabled = 1;
    line.pointDeductPoints = 300;
    line.pointDeductAmount = "3";
    line.pointDeductRuleId = 8;
    line.couponAmount = "1.5";
    line.couponId = 55;
    line.orderType = 2;
    line.productionMethod = "MADE_TO_ORDER";
    return line;
}

// The target ids 900 to 902 and the prices differ from those of fullLine, so it is visible which
// side a value came from. Of the two bundled items the first takes the serials, if there are some,
// and the second has none.
std::shared_ptr<PromotionBundle> bundle(int64_t promotionId, std::vector<std::string> itemSerials = {}) {
    auto promotion = std::make_shared<PromotionBundle>();
    promotion->id = promotionId;
    promotion->storeSkuId = 900;
    promotion->skuId = 901;
    promotion->unitId = 902;
    promotion->attributeValue = "set";
    promotion->retailPrice = "20";
    promotion->bundledPrice = "18";
    PromotionBundledItem item;
    if (!itemSerials.empty()) item.serial = itemSerials;
    promotion->bundledItems = {item, PromotionBundledItem{}};
    return promotion;
}

// Unwraps a cart that is expected to be readable. On failure it records the message and returns an
// empty cart, so the test goes on without reading the wrong side of the result.
CartAggregate restored(const Json& meta) {
    auto cart = CartAggregate::fromMeta(meta);
    EXPECT_TRUE(cart.isRight()) << (cart.isLeft() ? cart.left().message : "");
    return cart.isRight() ? cart.right() : CartAggregate(0);
}

class StoredCartTest : public ::testing::Test {
public:
    void SetUp() override { initDataJsonConvert(); }
};

// Everything stored must come back equal. The promotion and the presale trigger are not stored, so
// the promoted line returns in the reduced form built at the end.
TEST_F(StoredCartTest, MetaRoundTripKeepsEveryFieldButThePromotion) {
    CartAggregate cart(42, "cart-uuid");
    cart.items = {fullLine(1), fullLine(2)};
    cart.items[1].promotion = bundle(5);
    cart.items[1].isTriggerPresale = true;
    cart.note = "no sugar";
    MemberEntity member;
    member.id = 31;
    member.name = "Ann";
    member.phone = "0700";
    cart.member = member;
    EmployeeEntity seller;
    seller.id = 8;
    seller.name = "Bo";
    seller.number = "E8";
    cart.salesPerson = seller;
    // The second argument marks the time as set by hand, which is what manualDateTime stores and
    // the restored cart must report.
    cart.setTime(at(2024, 3, 5, 10, 20, 30, 123456), true);
    cart.dateTime = at(2024, 3, 5, 11, 0, 0, 7000);

    const Json meta = cart.toMeta();
    // The JSON type keeps insertion order, so the comparison fixes the order of the keys as well
    // as their names.
    std::vector<std::string> keys;
    for (const auto& [key, value] : meta.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "uuid", "items", "note", "member", "salesPerson", "time",
                                              "dateTime", "manualDateTime"}));
    // The fraction takes six digits when there are microseconds to show, and three when the time
    // falls on a whole millisecond, as on the next line.
    EXPECT_EQ(meta["time"], "2024-03-05T10:20:30.123456");
    EXPECT_EQ(meta["dateTime"], "2024-03-05T11:00:00.007");
    ASSERT_EQ(meta["items"].size(), 2u);
    // The count together with the first and last key pins the stored form of a line: a field added
    // or dropped must be matched here.
    EXPECT_EQ(meta["items"][0].size(), 43u);
    EXPECT_EQ(meta["items"][0].begin().key(), "uuid");
    EXPECT_EQ((--meta["items"][0].end()).key(), "productionMethod");
    EXPECT_EQ(meta["items"][1]["changedPrice"], "12.5");  // a promoted line stores its origin price

    // Goes through text instead of handing the object over, so number and string forms are checked
    // as they would be read from storage.
    const CartAggregate back = restored(Json::parse(meta.dump()));
    EXPECT_EQ(back.id, 42);
    EXPECT_EQ(back.uuid, "cart-uuid");
    EXPECT_EQ(back.note, "no sugar");
    EXPECT_EQ(back.member, cart.member);
    EXPECT_EQ(back.salesPerson, cart.salesPerson);
    EXPECT_EQ(back.time, cart.time);
    EXPECT_EQ(back.dateTime, cart.dateTime);
    EXPECT_TRUE(back.manualDateTime);
    // There is no key for this in the meta. Restoring a cart from it is what marks the cart as
    // suspended.
    EXPECT_TRUE(back.isSuspended);
    ASSERT_EQ(back.items.size(), 2u);
    EXPECT_EQ(back.items[0], cart.items[0]);

    SkuItem promoted = cart.items[1];
    promoted.promotion = nullptr;
    promoted.isTriggerPresale = false;
    // The changed price of a promoted line depends on its promotion. Without one the stored line
    // falls back to the origin price, here "12.5" in place of the "11" set by fullLine.
    promoted.changedPrice = promoted.originPrice;
    EXPECT_EQ(back.items[1], promoted);
}

// Two stored lines with the same id become one on reading. The quantities add up, 2.5 + 4 = 6.5,
// and the serials are united without repeating the shared SN2.
TEST_F(StoredCartTest, LinesOfOneIdAreMergedNotDropped) {
    CartAggregate cart(1);
    cart.items = {fullLine(1), fullLine(1), fullLine(2)};
    cart.items[1].quantity = QuantityElement::from(4);
    cart.items[1].serials = {"SN2", "SN3"};
    const CartAggregate back = restored(cart.toMeta());
    ASSERT_EQ(back.items.size(), 2u);
    EXPECT_EQ(back.items[0].uuid, "line-1");
    EXPECT_EQ(back.items[0].quantity, QuantityElement::from("6.5"));
    EXPECT_EQ(back.items[0].serials, (std::vector<std::string>{"SN1", "SN2", "SN3"}));
    EXPECT_EQ(back.items[1].id, 2);
}

// A bad scalar never refuses a line; it is converted where possible and otherwise replaced by a
// default or left absent. The wrong shapes that do refuse a cart have their own test.
TEST_F(StoredCartTest, ScalarsAreReadLenientlyWithTheirDefaults) {
    struct Case {
        const char* line;
        std::function<void(const SkuItem&)> check;
    };
    // Decimal ids are cut towards zero, so "12.9" gives 12 and "-7.9" gives -7. Text that is no
    // number, or too large such as "1e400", gives 0.
    const std::vector<Case> cases = {
        {R"({"id":"12"})", [](const SkuItem& l) { EXPECT_EQ(l.id, 12); }},
        {R"({"id":"12.9"})", [](const SkuItem& l) { EXPECT_EQ(l.id, 12); }},
        {R"({"id":"-7.9"})", [](const SkuItem& l) { EXPECT_EQ(l.id, -7); }},
        {R"({"id":"abc"})", [](const SkuItem& l) { EXPECT_EQ(l.id, 0); }},
        {R"({"id":"1e400"})", [](const SkuItem& l) { EXPECT_EQ(l.id, 0); }},
        {R"({"id":12.9})", [](const SkuItem& l) { EXPECT_EQ(l.id, 12); }},
        {R"({})",
         [](const SkuItem& l) {
             // Even an empty object makes a usable line. It gets a generated uuid and text
             // defaults for its prices, while a missing stock stays absent, so unknown stock
             // differs from zero.
             EXPECT_EQ(l.orderType, 1);
             EXPECT_EQ(l.originPrice, "0");
             EXPECT_EQ(l.maxOriginPrice, "0");
             EXPECT_EQ(l.name, "");
             EXPECT_FALSE(l.uuid.empty());
             EXPECT_FALSE(l.stock);
         }},
        {R"({"originPrice":9.5})", [](const SkuItem& l) { EXPECT_EQ(l.maxOriginPrice, "9.5"); }},
        {R"({"isSerial":"1"})", [](const SkuItem& l) { EXPECT_TRUE(l.isSerial); }},
        {R"({"isSerial":"0"})", [](const SkuItem& l) { EXPECT_FALSE(l.isSerial); }},
        {R"({"isSerial":"  true "})", [](const SkuItem& l) { EXPECT_TRUE(l.isSerial); }},
        {R"({"isSerial":"True"})", [](const SkuItem& l) { EXPECT_FALSE(l.isSerial); }},
        {R"({"isSerial":2})", [](const SkuItem& l) { EXPECT_TRUE(l.isSerial); }},
        {R"({"isSerial":null})", [](const SkuItem& l) { EXPECT_FALSE(l.isSerial); }},
        {R"({"serials":["a",null,"",7]})",
         [](const SkuItem& l) {
             // Null and empty entries are dropped rather than kept as blank serials, and the
             // number 7 is turned into text.
             EXPECT_EQ(l.serials, (std::vector<std::string>{"a", "7"}));
         }},
        {R"({"serials":"a"})", [](const SkuItem& l) { EXPECT_TRUE(l.serials.empty()); }},
        {R"({"taxContractVersion":"1","priceDropRate":"1"})",
         [](const SkuItem& l) {
             // The two fields get the same text "1" but are read differently: the contract version
             // does not accept text, the drop rate does.
             EXPECT_EQ(l.taxContractVersion, std::nullopt);
             EXPECT_EQ(l.priceDropRate, 1);
         }},
        {R"({"saleTaxGroupId":3.7,"couponId":"x","pointDeductPoints":null})",
         [](const SkuItem& l) {
             EXPECT_EQ(l.saleTaxGroupId, 3);
             // For an optional number, unreadable text gives 0 while null gives no value, so the
             // two cases remain distinguishable.
             EXPECT_EQ(l.couponId, 0);
             EXPECT_EQ(l.pointDeductPoints, std::nullopt);
         }},
        {R"({"changedPrice":5,"couponAmount":null,"name":5})",
         [](const SkuItem& l) {
             EXPECT_EQ(l.changedPrice, "5");
             EXPECT_EQ(l.couponAmount, std::nullopt);
             EXPECT_EQ(l.name, "5");
         }},
        {R"({"quantity":"abc","stock":"3"})",
         [](const SkuItem& l) {
             EXPECT_EQ(l.quantity, QuantityElement::from(std::nullopt));
             EXPECT_EQ(l.stock, QuantityElement::from(3));
         }},
        {R"({"productionMethod":1,"saleTaxType":"VAT","taxSelection":[]})",
         [](const SkuItem& l) {
             // An optional field of the wrong type is left out; neither the text nor the list is
             // forced into an object.
             EXPECT_FALSE(l.productionMethod);
             EXPECT_FALSE(l.saleTaxType);
             EXPECT_FALSE(l.taxSelection);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        c.check(SkuItem::fromJson(Json::parse(c.line)));
    }
}

TEST_F(StoredCartTest, JsonValueParserOverOddValues) {
    using P = JsonValueParser;
    // The fallback passed is -1, which is not the correct reading of any input listed, so a
    // returned fallback cannot be taken for a parsed value.
    struct IntCase {
        const char* value;
        int64_t expected;
    };
    // The two largest inputs mark the edge of the range. INT64_MAX must come back exactly, which a
    // detour through a double would spoil by rounding, and the unsigned maximum does not fit and
    // gives the fallback.
    for (const auto& c :
         {IntCase{"5", 5}, IntCase{"-5.9", -5}, IntCase{R"(" 42 ")", 42}, IntCase{R"("+3")", 3},
          IntCase{R"("3.99")", 3}, IntCase{R"("NaN")", -1}, IntCase{R"("Infinity")", -1}, IntCase{"true", -1},
          IntCase{"null", -1}, IntCase{"[1]", -1}, IntCase{"1e300", -1},
          IntCase{"9223372036854775807", INT64_MAX}, IntCase{"18446744073709551615", -1}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(P::parseInt(Json::parse(c.value), -1), c.expected);
    }
    EXPECT_EQ(P::parseString(Json(nullptr), "fb"), "fb");
    EXPECT_EQ(P::parseString(Json(5), "fb"), "5");
    EXPECT_EQ(P::parseString(Json(1.5), "fb"), "1.5");
    EXPECT_EQ(P::parseString(Json(true), "fb"), "true");
    EXPECT_FALSE(P::parseBool(Json::parse("[true]")));
    // Any non-zero number counts as true, fractions included, so 0.5 is not first cut down to 0.
    EXPECT_TRUE(P::parseBool(Json(0.5)));
    EXPECT_FALSE(P::parseBool(Json("yes")));
    EXPECT_TRUE(P::parseStringList(Json::object()).empty());
}

// Unlike a bad scalar, a wrong structure refuses the cart as a whole. One line that is no object
// is enough, even next to a readable one.
TEST_F(StoredCartTest, StructuralFaultsRefuseTheCart) {
    for (const char* meta : {R"({"id":1})", R"({"items":{}})", R"({"items":[1]})", R"({"items":[{}, "x"]})",
                             R"({"items":[],"member":"Ann"})", R"({"items":[],"salesPerson":[]})", "[]"}) {
        SCOPED_TRACE(meta);
        const auto cart = CartAggregate::fromMeta(Json::parse(meta));
        EXPECT_TRUE(cart.isLeft());
    }
    // Null means that there is no member and is accepted, whereas the text "Ann" above is refused.
    const auto plain = restored(Json::parse(R"({"items":[],"member":null})"));
    EXPECT_FALSE(plain.member);
}

TEST_F(StoredCartTest, EmptyNoteAndUnreadableTimesLeaveTheTimeOfReading) {
    // Taken before the cart is read, so a time filled in during reading cannot be earlier than
    // this.
    const auto before = localNow();
    // Neither time is readable: one is a word, the other has a month of one digit. Both are
    // replaced by the current time, and the manual mark is dropped although it was stored as true.
    const auto cart = restored(Json::parse(
        R"({"id":"12","items":[],"note":"","time":"yesterday","dateTime":"2024-2-28T10:00:00","manualDateTime":true})"));
    EXPECT_EQ(cart.id, 12);
    EXPECT_EQ(cart.note, "");
    EXPECT_GE(cart.time, before);
    EXPECT_GE(cart.dateTime, before);
    EXPECT_FALSE(cart.manualDateTime);

    const auto other = restored(Json::parse(R"({"items":[],"time":"2024-03-05 10:20:30,5"})"));
    // A space may stand in place of the T and a comma in place of the point; ",5" is half a
    // second, so 500000 microseconds.
    EXPECT_EQ(other.time, at(2024, 3, 5, 10, 20, 30, 500000));
    EXPECT_FALSE(other.manualDateTime);
}

// Covers writing a time as text and reading it back in the accepted forms, including those that
// are readable but out of range.
TEST_F(StoredCartTest, IsoTextsAreReadInEveryForm) {
    EXPECT_EQ(localIsoText(at(2024, 3, 5, 1, 2, 3, 0)), "2024-03-05T01:02:03.000");
    EXPECT_EQ(localIsoText(at(2024, 3, 5, 1, 2, 3, 1)), "2024-03-05T01:02:03.000001");
    struct Case {
        const char* text;
        std::optional<LocalDateTime> expected;
    };
    // Digits beyond the sixth are cut off, not rounded, so .1234567 gives 123456 microseconds.
    // Since 2024 is a leap year, 30 February is one day past the end of the month and becomes 1
    // March.
    for (const auto& c :
         {Case{"2024-03-05", at(2024, 3, 5, 0, 0, 0, 0)},
          Case{"20240305T102030", at(2024, 3, 5, 10, 20, 30, 0)},
          Case{"2024-03-05T10:20", at(2024, 3, 5, 10, 20, 0, 0)},
          Case{"2024-03-05T10:20:30.1234567", at(2024, 3, 5, 10, 20, 30, 123456)},
          // fields beyond their range carry into the next unit
          Case{"2024-13-05", at(2025, 1, 5, 0, 0, 0, 0)},
          Case{"2024-03-05T25:00", at(2024, 3, 6, 1, 0, 0, 0)},
          Case{"2024-02-30T10:00:00", at(2024, 3, 1, 10, 0, 0, 0)}, Case{"2024-3-05", std::nullopt},
          Case{" 2024-03-05", std::nullopt}, Case{"05.03.2024", std::nullopt}, Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseIsoDateTime(c.text), c.expected);
    }
    // a zone names an instant: the same instant written two ways is one local time
    EXPECT_EQ(parseIsoDateTime("2024-03-05T10:00:00Z"), parseIsoDateTime("2024-03-05T13:00:00+03:00"));
    // The comparison above would also hold if both texts were unreadable, so this makes sure that
    // a time was really found.
    ASSERT_TRUE(parseIsoDateTime("2024-03-05T10:00:00Z"));
}

TEST_F(StoredCartTest, SetTimeMarksAManualTimeAndNoteAndMemberTouch) {
    CartAggregate cart(1);
    // Lies far in the past, so a change to the current time is certain to be noticed.
    const auto old = at(2000, 1, 1, 0, 0, 0, 0);
    cart.dateTime = old;
    cart.setTime(at(2024, 1, 1, 9, 0, 0, 0));
    EXPECT_FALSE(cart.manualDateTime);
    EXPECT_EQ(cart.dateTime, old);
    cart.setTime(at(2024, 1, 1, 9, 0, 0, 0), true);
    // A later call without the mark still replaces the time but leaves the earlier mark in place.
    cart.setTime(at(2024, 1, 2, 9, 0, 0, 0));
    EXPECT_TRUE(cart.manualDateTime);  // never set back here
    cart.setNote("x");
    // Setting the note moves dateTime to the current time, which the setTime call without the mark
    // did not do.
    EXPECT_GT(cart.dateTime, old);
    // A cart created without a uuid generates its own, so two carts with the same id can still be
    // told apart.
    EXPECT_NE(CartAggregate(1).uuid, CartAggregate(1).uuid);
}

TEST_F(StoredCartTest, CopyWithCountsSerialsUnlessTheLineTriggersAPresale) {
    SkuItem serial = fullLine(1);
    serial.isSerial = true;
    serial.serials = {"A", "B", "C"};
    // The line holds three serials, so the requested 5 is overruled and the quantity becomes 3.
    EXPECT_EQ(serial.copyWith({.quantity = QuantityElement::from(5)}).quantity, QuantityElement::from(3));
    // Serials given in the same call are the ones counted, not the three the line had before, so
    // the quantity is 1.
    EXPECT_EQ(
        serial.copyWith({.quantity = QuantityElement::from(5), .serials = std::vector<std::string>{"A"}})
            .quantity,
        QuantityElement::from(1));
    // A line that triggers a presale keeps the requested quantity of 5, even though it has only
    // three serials.
    EXPECT_EQ(serial.copyWith({.isTriggerPresale = true, .quantity = QuantityElement::from(5)}).quantity,
              QuantityElement::from(5));
    const SkuItem plain = fullLine(2);
    // This line also carries two serials but is not a serial line, so the requested quantity
    // stands.
    const SkuItem copy = plain.copyWith({.quantity = QuantityElement::from(5), .uuid = "new"});
    EXPECT_EQ(copy.quantity, QuantityElement::from(5));
    EXPECT_EQ(copy.uuid, "new");
    EXPECT_EQ(copy.couponId, plain.couponId);
    EXPECT_EQ(plain.copyWith({}), plain);
}

TEST_F(StoredCartTest, PromotionRetargetsTheLineAndItsPriceWinsForEachKind) {
    auto drop = std::make_shared<PromotionPriceDrop>();
    drop->activePrice = "8";
    drop->discountRate = 20;
    auto gift = std::make_shared<PromotionGift>();
    auto addOn = std::make_shared<PromotionAddOn>();
    auto presale = std::make_shared<PromotionPresale>();
    auto bundled = bundle(3);
    struct Case {
        const char* kind;
        std::shared_ptr<PromotionAction> promotion;
        std::string changedPrice;
    };
    // The price source depends on the kind: a price drop uses its active price, a bundle its
    // bundled price, gifts and add-ons the retail price. A presale leaves the changed price to the
    // caller, so the 7 passed below survives.
    for (const auto& c :
         {Case{"price drop", drop, "8"}, Case{"gift", gift, "20"}, Case{"add-on", addOn, "20"},
          Case{"bundle", bundled, "18"}, Case{"presale", presale, "7"}}) {
        SCOPED_TRACE(c.kind);
        c.promotion->storeSkuId = 900;
        c.promotion->skuId = 901;
        c.promotion->unitId = 902;
        c.promotion->attributeValue = "set";
        c.promotion->retailPrice = "20";
        // The origin price of 99 is passed in order to lose: the promotion's retail price must
        // replace it for each kind.
        const SkuItem line =
            fullLine(1).copyWith({.changedPrice = "7", .originPrice = "99", .promotion = c.promotion});
        EXPECT_EQ(line.promotion, c.promotion);
        EXPECT_EQ(line.id, 900);
        EXPECT_EQ(line.skuId, 901);
        EXPECT_EQ(line.unitId, 902);
        EXPECT_EQ(line.specificationAttribute, "set");
        EXPECT_EQ(line.originPrice, "20");
        EXPECT_EQ(line.changedPrice, c.changedPrice);
        // Only the price drop brings a rate, its discount of 20; the other kinds leave the 15 that
        // fullLine had set.
        EXPECT_EQ(line.priceDropRate, c.promotion == drop ? 20 : 15);
        EXPECT_EQ(line.goodsId, 501);  // the rest is copied
    }
}

// The plain rule is tried with and without a promotion, and the rule for adding also with
// promotions on both lines, which then match by promotion id.
TEST_F(StoredCartTest, LineIdentityRules) {
    SkuItem a = fullLine(1);
    SkuItem b = fullLine(1);
    EXPECT_TRUE(isPlainSameLine(a, b));
    EXPECT_TRUE(isSameLineForAdding(a, b));
    b.promotion = bundle(5);
    EXPECT_FALSE(isPlainSameLine(a, b));
    EXPECT_FALSE(isSameLineForAdding(a, b));
    a.promotion = bundle(5);  // another object, the same promotion id
    EXPECT_TRUE(isSameLineForAdding(a, b));
    a.promotion = bundle(6);
    EXPECT_FALSE(isSameLineForAdding(a, b));
    // The promotions still differ here, 6 against 5, and only one of the two lines is marked as
    // serial; that is enough to let the id decide.
    b.isSerial = true;  // a serial line matches on the id alone
    EXPECT_TRUE(isSameLineForAdding(a, b));
    b.id = 2;
    EXPECT_FALSE(isSameLineForAdding(a, b));
}

TEST_F(StoredCartTest, TotalAndSerialNumbers) {
    CartAggregate cart(1);
    SkuItem first = fullLine(1);
    // Times 3 this is 0.9999999999, which rounds to 1 at nine places. The second line's
    // 1.0000000004 rounds to 1 as well, so the total is exactly "2"; without rounding it would be
    // 2.0000000003.
    first.changedPrice = "0.3333333333";
    first.quantity = QuantityElement::from(3);
    SkuItem second = fullLine(2);
    second.changedPrice = std::nullopt;
    second.originPrice = "1.0000000004";
    second.quantity = QuantityElement::from(1);
    second.serials = {"S2"};
    second.promotion = bundle(5, {"C1", "C2"});
    second.changedPrice = "1.0000000004";
    cart.items = {first, second};
    EXPECT_EQ(cart.totalAmount(), "2");  // each line amount and partial sum at 9 places
    EXPECT_EQ(CartAggregate(2).totalAmount(), "0");
    // The order follows the lines, and within a line its own serials come before those of its
    // bundled items. The shorter list below has the bundled ones alone, as neither line is marked
    // as serial.
    EXPECT_EQ(cart.usedSerialNumbers(), (std::vector<std::string>{"SN1", "SN2", "S2", "C1", "C2"}));
    EXPECT_EQ(cart.serialNumbers(), (std::vector<std::string>{"C1", "C2"}));
}

}  // namespace
}  // namespace data_module
