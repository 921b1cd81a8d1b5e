/*
 * Checks how one order line, OrderDetailInfoList, is read from a JSON map and written back. Most
 * tests are tables: a row's map goes through fromJson, and the resulting fields, the written keys
 * or the captured lines are compared with what the row expects. The quantity and tax steps come
 * first, then reading on a fresh thread, key spelling, failures inside lists, and the order of the
 * written keys. The captured lines come from the fixture and pile up across conversions, so a loop
 * that asserts on them has to clear them between rows.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/order_detail_entity.h"

#include <thread>

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

class OrderLineTest : public JsonTest {};

// The quantity, production-method, prepared-quantity and tax steps, each field as it is held.
TEST_F(OrderLineTest, TheOwnStepsOfAGoodsLineReadTheGivenMap) {
    struct Case {
        const char* map;
        // Quantities are held in ten-thousandths beside a null flag: "2.5" is {25000, false}, and
        // " 1.23456 " scales to 12345.6 and is rounded to {12346, false}.
        QuantityElement nums;
        QuantityElement returnNums;
        Opt<std::string> productionMethod;
        Opt<QuantityElement> preparedQuantity;
        Opt<std::string> taxSelectionType;
        Opt<int64_t> taxSelectionId;
        bool hasSnapshot;
    };
    // A missing or null nums reads as `zero`, while a value that is present but unreadable, such
    // as "lots" or [1], reads as `absent` with the flag set. preparedQuantity separates the two
    // differently: a missing key leaves the optional empty, and "x" fills it with `absent`.
    const QuantityElement zero{0, false};
    const QuantityElement absent{0, true};
    // The fields differ in what they accept. productionMethod keeps a string untrimmed and drops a
    // number, bool or map. taxSelectionType turns 1 into "1" and false into "false".
    // taxSelectionId takes numbers, cutting 7.9 to 7, but not the string "12". A snapshot needs a
    // map, and an empty one is enough.
    const Case cases[] = {
        {"{}", zero, zero, {}, {}, {}, {}, false},
        {R"({"nums":null,"returnNums":null,"preparedQuantity":null,"taxSelectionType":null,"taxSelectionId":null,
            "taxSnapshot":null,"productionMethod":null})",
         zero,
         zero,
         {},
         {},
         {},
         {},
         false},
        {R"({"nums":"2.5","returnNums":1})", {25000, false}, {10000, false}, {}, {}, {}, {}, false},
        {R"({"nums":" 1.23456 ","returnNums":"-0.5"})",
         {12346, false},
         {-5000, false},
         {},
         {},
         {},
         {},
         false},
        {R"({"nums":"lots","returnNums":true})", absent, absent, {}, {}, {}, {}, false},
        {R"({"nums":[1],"returnNums":{"v":1}})", absent, absent, {}, {}, {}, {}, false},
        {R"({"productionMethod":"MADE_TO_ORDER"})", zero, zero, "MADE_TO_ORDER", {}, {}, {}, false},
        {R"({"productionMethod":" MADE_TO_ORDER"})", zero, zero, " MADE_TO_ORDER", {}, {}, {}, false},
        {R"({"productionMethod":1})", zero, zero, {}, {}, {}, {}, false},
        {R"({"productionMethod":true})", zero, zero, {}, {}, {}, {}, false},
        {R"({"productionMethod":{"m":"MADE_TO_ORDER"}})", zero, zero, {}, {}, {}, {}, false},
        {R"({"preparedQuantity":3})", zero, zero, {}, QuantityElement{30000, false}, {}, {}, false},
        {R"({"preparedQuantity":"0.75"})", zero, zero, {}, QuantityElement{7500, false}, {}, {}, false},
        {R"({"preparedQuantity":"x"})", zero, zero, {}, absent, {}, {}, false},
        {R"({"taxSelectionType":1,"taxSelectionId":12})", zero, zero, {}, {}, "1", 12, false},
        {R"({"taxSelectionType":" TAX_GROUP ","taxSelectionId":12.0})",
         zero,
         zero,
         {},
         {},
         " TAX_GROUP ",
         12,
         false},
        {R"({"taxSelectionType":false,"taxSelectionId":7.9})", zero, zero, {}, {}, "false", 7, false},
        {R"({"taxSelectionId":"12"})", zero, zero, {}, {}, {}, {}, false},
        {R"({"taxSelectionId":"NaN"})", zero, zero, {}, {}, {}, {}, false},
        {R"({"taxSelectionId":[12]})", zero, zero, {}, {}, {}, {}, false},
        {R"({"taxSnapshot":"SINGLE_RATE"})", zero, zero, {}, {}, {}, {}, false},
        {R"({"taxSnapshot":[{"taxAmount":"1"}]})", zero, zero, {}, {}, {}, {}, false},
        {R"({"taxSnapshot":{}})", zero, zero, {}, {}, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto line = OrderDetailInfoList::fromJson(parse(c.map));
        EXPECT_EQ(line.nums, c.nums);
        EXPECT_EQ(line.returnNums, c.returnNums);
        EXPECT_EQ(line.productionMethod, c.productionMethod);
        EXPECT_EQ(line.preparedQuantity, c.preparedQuantity);
        EXPECT_EQ(line.taxSelectionType, c.taxSelectionType);
        EXPECT_EQ(line.taxSelectionId, c.taxSelectionId);
        EXPECT_EQ(line.taxSnapshot.has_value(), c.hasSnapshot);
        // the generic rules never see the keys these steps own
        EXPECT_TRUE(lines().empty()) << allLines();
        // EXPECT lets the loop run on after a failure, so without this the lines of one row would
        // also fail the rows after it.
        lines().clear();
    }
}

TEST_F(OrderLineTest, ATaxSnapshotIsReadByThePricingContract) {
    // The values are deliberately uneven. Inside a snapshot the id "3" reads as 3, although the
    // line's own taxSelectionId refuses strings, and " SINGLE_RATE" matches despite its space. The
    // text "stray" among the items is dropped, which leaves one item.
    const Json sent = parse(R"({"selectionType":" SINGLE_RATE","selectionId":"3","selectionName":" VAT ",
        "aggregateRate":"16.00","grossAmount":116,"discountAmount":"0.00","taxableAmount":"100.0","taxAmount":"16.00",
        "currencyPrecision":"2","items":[{"taxItemId":3,"taxName":"VAT","taxRate":"16.0","sortNo":1,
        "taxableAmount":"100","taxAmount":"16"},"stray"]})");
    Json map = Json::object();
    map["taxSnapshot"] = sent;
    const auto line = OrderDetailInfoList::fromJson(map);
    ASSERT_TRUE(line.taxSnapshot);
    // Comparing with a direct TaxSnapshot::fromJson shows that the line adds no rules of its own.
    // The literal checks that follow, such as "16.00" becoming "16", are still needed because both
    // sides here run the same reader.
    EXPECT_EQ(*line.taxSnapshot, TaxSnapshot::fromJson(sent));
    EXPECT_EQ(line.taxSnapshot->selectionType, TaxSelectionType::singleRate);
    EXPECT_EQ(line.taxSnapshot->selectionId, 3);
    EXPECT_EQ(line.taxSnapshot->aggregateRate, "16");
    ASSERT_EQ(line.taxSnapshot->items.size(), 1u);
    EXPECT_EQ(line.taxSnapshot->items[0].rate, "16");
    EXPECT_TRUE(line.taxSnapshot->isComplete());

    // the wrapped form: the outer items stand in for the inner ones
    map["taxSnapshot"] =
        parse(R"({"snapshot":{"selectionType":"NONE","items":[]},"items":[{"taxItemId":9}]})");
    // The inner list is empty, so the single item with id 9 can have come from the outer list
    // alone.
    const auto wrapped = OrderDetailInfoList::fromJson(map);
    ASSERT_TRUE(wrapped.taxSnapshot);
    EXPECT_EQ(wrapped.taxSnapshot->selectionType, TaxSelectionType::none);
    ASSERT_EQ(wrapped.taxSnapshot->items.size(), 1u);
    EXPECT_EQ(wrapped.taxSnapshot->items[0].taxItemId, 9);

    // written as the snapshot's own map, and read back the same
    const Json written = line.toJson();
    EXPECT_EQ(written["taxSnapshot"], line.taxSnapshot->toJson());
    // The trip goes through dumped text rather than the Json value in memory, so the line must
    // survive being stored as a string.
    EXPECT_EQ(OrderDetailInfoList::fromJson(Json::parse(written.dump())), line);
}

// Under a thread that has not installed the data module's converter the generic rules have no
// quantity rule and would complain of every quantity: the own steps read them without a word.
TEST_F(OrderLineTest, AThreadWithThePlainConverterReadsTheOwnKeysQuietly) {
    OrderDetailInfoList line;
    // The thread fills `line` by reference, so it has to be joined before the checks below read
    // it.
    std::thread([&] {
        line = OrderDetailInfoList::fromJson(
            Json::parse(R"({"nums":"2","returnNums":"0.5","preparedQuantity":1,"price":"12.50"})"));
    }).join();
    EXPECT_EQ(line.nums, (QuantityElement{20000, false}));
    EXPECT_EQ(line.returnNums, (QuantityElement{5000, false}));
    EXPECT_EQ(line.preparedQuantity, (QuantityElement{10000, false}));
    EXPECT_EQ(line.price, "12.5");
    EXPECT_TRUE(lines().empty()) << allLines();
}

TEST_F(OrderLineTest, OnlyTheGoodsNumberKeyAsTheServerSpellsItIsRead) {
    struct Case {
        const char* map;
        Opt<std::string> goodsNUmber;
    };
    // The match is exact in case. In the last row both spellings are present and "G-1" is read,
    // not the "G-2" under the usual spelling.
    const Case cases[] = {
        {R"({"goodsNUmber":"G-1"})", "G-1"}, {R"({"goodsNumber":"G-1"})", {}},
        {R"({"goodsnumber":"G-1"})", {}},    {R"({"GoodsNUmber":"G-1"})", {}},
        {R"({"goodsNUMBER":"G-1"})", {}},    {R"({"goodsNumber":"G-2","goodsNUmber":"G-1"})", "G-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto line = OrderDetailInfoList::fromJson(parse(c.map));
        EXPECT_EQ(line.goodsNUmber, c.goodsNUmber);
        EXPECT_FALSE(line.toJson().contains("goodsNumber"));
    }
}

TEST_F(OrderLineTest, ABadSerialFailsTheLineWhileABadBundledItemEmptiesOnlyItsPromotion) {
    struct Case {
        const char* map;
        // When this is false there is no line to look into, and the two flags after it are not
        // checked.
        bool lineConverts;
        bool giftKept;  // the promotion next to the one under test
        bool testedKept;
    };
    // This fragment is added to every row. A promotion that reads well beside a broken one shows
    // that the damage stays within the broken field.
    const char* gift = R"("promotionGiftPurchase":{"actId":2,"bundledItems":[{"id":9,"name":"Cup"}]})";
    // Elements of a serial list may be numbers but not null, and a bare string is not taken as a
    // list of one. The same null inside a bundled item costs the whole promotion, yet the line
    // survives. An empty bundledItems list is valid and keeps its promotion.
    const Case cases[] = {
        {R"("serial":["S1",null])", false, false, false},
        {R"("returnSerial":[null])", false, false, false},
        {R"("serial":"S1")", false, false, false},
        {R"("serial":["S1",7],"promotionBundledSale":{"actId":1,"bundledItems":[]})", true, true, true},
        {R"("promotionBundledSale":{"actId":1,"bundledItems":[null]})", true, true, false},
        {R"("promotionBundledSale":{"actId":1,"bundledItems":[3]})", true, true, false},
        {R"("promotionBundledSale":{"actId":1,"bundledItems":[{"id":1,"serial":[null]}]})", true, true,
         false},
        {R"("promotionBundledSale":{"actId":1,"bundledItems":"none"})", true, true, false},
        {R"("promotionBundledSale":"none")", true, true, false},
    };
    for (const auto& c : cases) {
        // The rows hold bare members without braces, so the object is closed here, after the gift
        // has been appended.
        const std::string text = std::string("{") + c.map + "," + gift + "}";
        SCOPED_TRACE(text);
        const auto line = fromJsonAsT<OrderDetailInfoList>(Json::parse(text));
        ASSERT_EQ(line.has_value(), c.lineConverts);
        if (!line) continue;
        EXPECT_EQ(line->promotionGiftPurchase.has_value(), c.giftKept);
        EXPECT_EQ(line->promotionBundledSale.has_value(), c.testedKept);
    }
}

TEST_F(OrderLineTest, TheTaxKeysComeLastAndOnlyWhenSet) {
    struct Case {
        const char* map;
        const char* tail;  // the keys after preparedQuantity
    };
    const Case cases[] = {
        {R"({"id":1})", ""},
        {R"({"taxSnapshot":{"selectionType":"NONE"},"id":1})", "taxSnapshot"},
        {R"({"taxSelectionId":3})", "taxSelectionId"},
        {R"({"taxSnapshot":{},"taxSelectionId":3,"taxSelectionType":"SINGLE_RATE"})",
         "taxSelectionType,taxSelectionId,taxSnapshot"},
        {R"({"taxSnapshot":null,"taxSelectionId":"3","taxSelectionType":null})", ""},
    };
    // The keys of an empty record serve as the expected start, so this test need not repeat the
    // list of keys that are written whether set or not.
    const std::string generated = keysOf(OrderDetailInfoList{}.toJson());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const std::string keys = keysOf(OrderDetailInfoList::fromJson(parse(c.map)).toJson());
        // rfind with position 0 is a prefix test: the fixed keys must come first and in the same
        // order, whatever order the map had.
        ASSERT_EQ(keys.rfind(generated, 0), 0u) << keys;
        const std::string tail = keys.substr(generated.size());
        // The remainder starts with the joining comma, so ",taxSnapshot" is cut to "taxSnapshot".
        // An empty remainder is handled apart because substr(1) would throw on it.
        EXPECT_EQ(tail.empty() ? "" : tail.substr(1), c.tail);
    }
}

}  // namespace
}  // namespace data_module::testing
