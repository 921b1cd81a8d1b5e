/*
 * Checks orders, their lines, payments, promotions and history groups, both on small maps and on
 * seeded record pages. A map is read into a record, its fields are checked, and the record is
 * written and often read again to show that nothing shifts. The tests also settle how far a
 * failure spreads: a bad nested record empties its own field, a bad list element fails the record
 * that holds the list, and fromJsonAsT for a single record turns that failure into an empty result
 * and a captured line. Amounts need care throughout, because some fields are written as JSON
 * numbers and others as text.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/order_entity.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace data_module::testing {
namespace {

using core_module::QuantityElement;

class OrdersTest : public JsonTest {};

TEST_F(OrdersTest, NewRecordsWriteTheirKeysInOrder) {
    // The first argument lists the keys in written order, and the second names the values that are
    // not null in a new record. Here `selected` starts as false while the rest are null.
    expectEmptyWrite<OrderEntity>(
        "settlementList,infoList,id,customerId,customerNumber,customerName,customerPhone,retailerId,"
        "retailerName,"
        "time,timeStr,number,subNumber,total,discount,taxAmount,actual,actualRefundAmount,balanceDueAmount,"
        "changeAmount,userId,userName,data,nucleus,paymentStatus,orderStatus,amount,companyId,enterpriseId,"
        "gmtCreate,gmtCreateSecStr,gmtModified,relationDTO,selected,refundStatus,refundStatusDesc,refundType,"
        "etimsPushStatus,etimsCode,etimsFailRemark,posSaleReturnOrder,orderType,promotionTypeList",
        R"({"selected":false})");
    expectEmptyWrite<OrderSettlementList>(
        "id,orderId,paymentType,paymentTypeDesc,amount,paymentStage,timeSecStr");
    expectEmptyWrite<OrderRelationDTO>("id,number,subNumber,gmtCreate");
    // Unlike the optional fields of the other records, these three have real defaults, so a new
    // group writes an empty text, "0" and an empty list.
    expectEmptyWrite<OrderListDataEntity>("datetime,value,orders",
                                          R"({"datetime":"","value":"0","orders":[]})");
    expectEmptyWrite<OrderDetailSettlementList>(
        "id,orderId,paymentType,isDefault,paymentValue,paymentTypeDesc,amount,paymentIdentifier,paymentStage,"
        "timeSecStr");
    expectEmptyWrite<PromotionItem>(
        "actId,bundledPrice,addPrice,depositAmount,deductibleAmount,bundledItems");
}

// How one key of an order line reads and writes back. `written` is the JSON text of the written
// value, nullptr when the key must be missing, or "fails" when the line does not convert.
struct LineCase {
    const char* map;
    const char* key;
    const char* written;
};

// Runs each row through a read and a write, then looks at one key of the result. The ASSERT checks
// return from this helper only: the remaining rows are skipped, but the calling test goes on.
void expectLineCases(std::span<const LineCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " -> " + c.key);
        const std::string text = rewritten<OrderDetailInfoList>(Json::parse(c.map));
        // The null check has to come first, as a string_view cannot be built from a null pointer.
        // The view is needed because comparing the two char pointers directly would compare
        // addresses.
        if (c.written && std::string_view(c.written) == "fails") {
            EXPECT_EQ(text.rfind("fails: ", 0), 0u) << text;
            continue;
        }
        // A row that expects a value must not fall through with a failure message, which would not
        // parse as JSON below.
        ASSERT_EQ(text.rfind("fails: ", 0), std::string::npos) << text;
        const Json written = Json::parse(text);
        if (!c.written) {
            EXPECT_FALSE(written.contains(c.key)) << text;
        } else {
            ASSERT_TRUE(written.contains(c.key));
            // Comparing dumped text keeps number and string apart: 12.5 and "12.5" are different
            // results here.
            EXPECT_EQ(written[c.key].dump(), c.written);
        }
    }
}

TEST_F(OrdersTest, AnOrderLineReadsItsOwnFieldsByTheirRules) {
    // Expected values are JSON text, so quotes matter. price "12.50" is written as the number
    // 12.5, while priceIncludingTax 12.50 becomes the text "12.5". Both 7.9 and -7.9 are cut
    // toward zero, to 7 and -7. A null goodTaxAmountFree is written as "0", and unset tax keys are
    // missing rather than null.
    const LineCase cases[] = {
        {"{}", "nums", R"("0")"},
        {"{}", "returnNums", R"("0")"},
        {R"({"nums":"2.5"})", "nums", R"("2.5")"},
        {R"({"nums":"lots"})", "nums", R"("0")"},
        {R"({"returnNums":1.23456})", "returnNums", R"("1.2346")"},
        {R"({"nums":null})", "nums", R"("0")"},
        {R"({"productionMethod":"MADE_TO_ORDER"})", "productionMethod", R"("MADE_TO_ORDER")"},
        {R"({"productionMethod":1})", "productionMethod", "null"},
        {R"({"productionMethod":["MADE_TO_ORDER"]})", "productionMethod", "null"},
        {"{}", "preparedQuantity", "null"},
        {R"({"preparedQuantity":3})", "preparedQuantity", R"("3")"},
        {R"({"preparedQuantity":"x"})", "preparedQuantity", R"("0")"},
        {R"({"taxSelectionId":12})", "taxSelectionId", "12"},
        {R"({"taxSelectionId":12.0})", "taxSelectionId", "12"},
        {R"({"taxSelectionId":7.9})", "taxSelectionId", "7"},
        {R"({"taxSelectionId":-7.9})", "taxSelectionId", "-7"},
        {R"({"taxSelectionId":"12"})", "taxSelectionId", nullptr},
        {R"({"taxSelectionId":1e30})", "taxSelectionId", nullptr},  // no id beyond 64 bits
        {R"({"taxSelectionType":1})", "taxSelectionType", R"("1")"},
        {R"({"taxSelectionType":" TAX_GROUP "})", "taxSelectionType", R"(" TAX_GROUP ")"},
        {R"({"taxSelectionType":null})", "taxSelectionType", nullptr},
        {R"({"taxSnapshot":"x"})", "taxSnapshot", nullptr},
        {R"({"taxSnapshot":[{"taxAmount":"1"}]})", "taxSnapshot", nullptr},
        // a snapshot is read as the pricing contract's own and written as its full map
        {R"({"taxSnapshot":{"selectionType":"NONE","items":[]}})", "taxSnapshot",
         R"({"selectionType":"NONE","selectionId":null,"selectionName":null,"aggregateRate":"0","grossAmount":"0",)"
         R"("discountAmount":"0","taxableAmount":"0","taxAmount":"0","currencyPrecision":2,"items":[]})"},
        // money sent as numbers keeps its decimals
        {R"({"price":"12.50"})", "price", "12.5"},
        {R"({"price":12})", "price", "12"},
        {R"({"price":"cheap"})", "price", "null"},
        {R"({"returnPriceTaxIncluded":"306.25"})", "returnPriceTaxIncluded", "306.25"},
        {R"({"priceIncludingTax":12.50})", "priceIncludingTax", R"("12.5")"},
        {R"({"goodsNumber":"G-1"})", "goodsNUmber", "null"},
        {R"({"goodsNUmber":"G-1"})", "goodsNUmber", R"("G-1")"},
        {R"({"serial":["a",7]})", "serial", R"(["a","7"])"},
        {R"({"serial":["a",null]})", "serial", "fails"},
        {R"({"returnSerial":"a"})", "returnSerial", "fails"},
        {R"({"goodTaxAmountFree":null,"selected":"1"})", "goodTaxAmountFree", R"("0")"},
        {R"({"selected":"1"})", "selected", "true"},
        {R"({"isSerial":"yes"})", "isSerial", "false"},
    };
    expectLineCases(cases);

    // An unreadable quantity is written as "0", the same as a real zero, so the rows above cannot
    // tell them apart. The null flag on the record can, and it is lost once the line has been
    // written.
    const auto unreadable = OrderDetailInfoList::fromJson(parse(R"({"nums":"lots","preparedQuantity":{}})"));
    EXPECT_TRUE(unreadable.nums.isNull);
    EXPECT_TRUE(unreadable.preparedQuantity && unreadable.preparedQuantity->isNull);
    EXPECT_FALSE(OrderDetailInfoList::fromJson(Json::object()).nums.isNull);
}

// A thread that has not installed the data module's converter yet still reads a line's quantities.
TEST_F(OrdersTest, AnOrderLineReadsItsQuantitiesWithThePlainConverterToo) {
    OrderDetailInfoList line;
    // The temporary thread is joined in the same statement, so `line` is complete before the main
    // thread compares it.
    std::thread([&] {
        line = OrderDetailInfoList::fromJson(Json::parse(R"({"nums":"2.5","returnNums":1})"));
    }).join();
    EXPECT_EQ(line.nums, (QuantityElement{25000, false}));
    EXPECT_EQ(line.returnNums, (QuantityElement{10000, false}));
}

TEST_F(OrdersTest, TheTaxSelectionOfALineIsWrittenLastAndOnlyWhenSet) {
    const Json plain = OrderDetailInfoList::fromJson(parse(R"({"id":1})")).toJson();
    // A line without tax values writes 62 keys, and the three tax keys bring it to 65 below.
    // Adding a field to the line's regular keys changes both counts.
    EXPECT_EQ(plain.size(), 62u);
    // The text after the last comma is the last key, so this shows that the plain line ends with
    // preparedQuantity.
    EXPECT_EQ(keysOf(plain).substr(keysOf(plain).rfind(',') + 1), "preparedQuantity");

    // the keys come first in the map, and are still written after every other key
    const auto line = OrderDetailInfoList::fromJson(parse(
        R"({"taxSnapshot":{"selectionType":"SINGLE_RATE","taxAmount":"1.6"},"taxSelectionId":3,
            "taxSelectionType":"SINGLE_RATE","id":1,"nums":"1"})"));
    const Json written = line.toJson();
    ASSERT_EQ(written.size(), 65u);
    const std::string keys = keysOf(written);
    const std::string tail = "preparedQuantity,taxSelectionType,taxSelectionId,taxSnapshot";
    // Only the end of the key list is compared, which fixes the order of the three tax keys and
    // their place right after preparedQuantity.
    EXPECT_EQ(keys.substr(keys.size() - tail.size()), tail);
    ASSERT_TRUE(line.taxSnapshot);
    EXPECT_EQ(written["taxSnapshot"], line.taxSnapshot->toJson());
    EXPECT_EQ(written["taxSnapshot"]["taxAmount"], "1.6");
    EXPECT_EQ(OrderDetailInfoList::fromJson(written), line);
}

TEST_F(OrdersTest, ABadPromotionLeavesItOutButABadSerialListFailsTheLine) {
    // The item 3 is not a map, so the first promotion cannot be built. The failure is absorbed at
    // the promotion field, leaving a captured line that names PromotionItem, and the gift next to
    // it is kept.
    const auto line = fromJsonAsT<OrderDetailInfoList>(parse(
        R"({"id":5,"promotionBundledSale":{"actId":1,"bundledItems":[3]},
            "promotionGiftPurchase":{"actId":2,"bundledItems":[{"id":9,"name":"Cup"}]}})"));
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->promotionBundledSale);
    ASSERT_TRUE(line->promotionGiftPurchase && line->promotionGiftPurchase->bundledItems);
    EXPECT_EQ(line->promotionGiftPurchase->bundledItems->at(0).name, "Cup");
    EXPECT_NE(allLines().find("asT<PromotionItem>"), std::string::npos) << allLines();

    // Cleared so that the next check sees what the failed line itself reported, without the
    // promotion's message.
    lines().clear();
    EXPECT_FALSE(fromJsonAsT<OrderDetailInfoList>(parse(R"({"id":5,"serial":[null]})")));
    EXPECT_NE(allLines().find("asT<OrderDetailInfoList>"), std::string::npos) << allLines();
    // a list of lines raises the failure of one to the caller
    EXPECT_THROW(fromJsonAsT<List<OrderDetailInfoList>>(parse(R"([{"id":1},{"serial":[null]}])")),
                 json::JsonTypeError);
}

TEST_F(OrdersTest, APaymentLineReadsItsDefaultMarkAsANumber) {
    struct Case {
        const char* map;
        Opt<int64_t> isDefault;
        Opt<std::string> amount;
    };
    // true is not taken as 1 and leaves isDefault empty, while the text "0" is parsed to 0. The
    // amount is a text field here, so "12.50" keeps its last zero, unlike a line's price.
    const Case cases[] = {
        {R"({"isDefault":true})", std::nullopt, std::nullopt},
        {R"({"isDefault":1,"amount":"12.50"})", 1, "12.50"},
        {R"({"isDefault":"0","amount":12.5})", 0, "12.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto payment = OrderDetailSettlementList::fromJson(parse(c.map));
        EXPECT_EQ(payment.isDefault, c.isDefault);
        EXPECT_EQ(payment.amount, c.amount);
        EXPECT_EQ(OrderDetailSettlementList::fromJson(payment.toJson()), payment);
    }
}

TEST_F(OrdersTest, OrderAmountsKeepTheirDecimalsAndAbsentListsStayAbsent) {
    // The map mixes texts and numbers for both kinds of amount. total drops the trailing zero and
    // reads as "12.5", while actualRefundAmount keeps "0.10" as sent. "x" leaves changeAmount
    // empty instead of failing the order.
    const auto order = OrderEntity::fromJson(parse(
        R"({"total":"12.50","discount":12,"taxAmount":1.05,"changeAmount":"x","amount":3,"actual":1245.5,
            "actualRefundAmount":"0.10","promotionTypeList":[5,"3"],"orderStatus":"2"})"));
    EXPECT_EQ(order.total, "12.5");
    EXPECT_EQ(order.discount, "12");
    EXPECT_EQ(order.taxAmount, "1.05");
    EXPECT_FALSE(order.changeAmount);
    EXPECT_EQ(order.actual, "1245.5");
    EXPECT_EQ(order.actualRefundAmount, "0.10");
    EXPECT_EQ(order.promotionTypeList, (List<int64_t>{5, 3}));
    EXPECT_EQ(order.orderStatus, 2);
    EXPECT_FALSE(order.selected);

    const Json written = order.toJson();
    EXPECT_EQ(written["total"].dump(), "12.5");
    // A whole amount must stay an integer in the output, so 12 is not written as 12.0.
    EXPECT_TRUE(written["discount"].is_number_integer());
    EXPECT_EQ(written["discount"].dump(), "12");
    EXPECT_EQ(written["taxAmount"].dump(), "1.05");
    EXPECT_TRUE(written["changeAmount"].is_null());
    EXPECT_EQ(written["amount"].dump(), "3");
    EXPECT_EQ(written["actual"], "1245.5");  // a text field stays text
    EXPECT_EQ(written["selected"], false);
    // A list or record that was not sent is written as null, not as [] or {}, so a reader can
    // still tell absent from empty.
    for (const char* absent : {"settlementList", "infoList", "relationDTO", "posSaleReturnOrder"}) {
        EXPECT_TRUE(written[absent].is_null()) << absent;
    }
    // Every field has to read its own written form, whether that is a number, a text or null, for
    // this to hold.
    EXPECT_EQ(OrderEntity::fromJson(written), order);
}

TEST_F(OrdersTest, AnOrderWithABadListElementDoesNotConvert) {
    // The rows cover a null among the lines, a map where a list belongs, a null among plain
    // numbers, and a null serial one level deeper, inside a line. Each one costs the whole order.
    for (const char* map :
         {R"({"id":1,"infoList":[{"id":2},null]})", R"({"id":1,"settlementList":{"id":2}})",
          R"({"id":1,"promotionTypeList":[5,null]})", R"({"id":1,"infoList":[{"serial":[null]}]})"}) {
        SCOPED_TRACE(map);
        // Needed for the search below to mean anything: the message left by an earlier row would
        // otherwise satisfy it.
        lines().clear();
        EXPECT_FALSE(fromJsonAsT<OrderEntity>(parse(map)));
        EXPECT_NE(allLines().find("asT<OrderEntity>"), std::string::npos) << allLines();
    }
    // a nested record of the wrong kind leaves only that field out
    const auto order =
        fromJsonAsT<OrderEntity>(parse(R"({"id":1,"relationDTO":"PS1","posSaleReturnOrder":[1]})"));
    ASSERT_TRUE(order);
    EXPECT_FALSE(order->relationDTO);
    EXPECT_FALSE(order->posSaleReturnOrder);
}

TEST_F(OrdersTest, AnOrderHistoryGroupOwnsItsOrders) {
    OrderListDataEntity group;
    group.datetime = "2024-03-05";
    OrderEntity order;
    order.id = 60512;
    // The list stores a copy of the order, so the group does not depend on the local variable
    // afterwards.
    group.orders.push_back(order);
    EXPECT_TRUE(OrderListDataEntity{}.orders.empty());
    const Json written = group.toJson();
    ASSERT_EQ(written["orders"].size(), 1u);
    EXPECT_EQ(written["orders"][0]["id"], 60512);
    EXPECT_EQ(OrderListDataEntity::fromJson(written), group);

    // A null datetime falls back to the empty text, because this field is not optional, and the
    // number 12.5 is held as text.
    const auto read = OrderListDataEntity::fromJson(parse(R"({"datetime":null,"value":12.5,"orders":[]})"));
    EXPECT_EQ(read.datetime, "");
    EXPECT_EQ(read.value, "12.5");
    EXPECT_EQ(read.toJson().dump(), R"({"datetime":"","value":"12.5","orders":[]})");
    // The group follows the same rule as an order: one null element makes the whole group fail to
    // convert.
    EXPECT_FALSE(fromJsonAsT<OrderListDataEntity>(parse(R"({"orders":[null]})")));
}

// The record pages read as the response converter reads them, written, then read back from the
// written text: the same records, and the same text again.
TEST_F(OrdersTest, TheOrderRecordPagesReadAndWriteBackTheSame) {
    for (const char* file : {"pos_order_order_record.json", "pos_order_return_record.json"}) {
        SCOPED_TRACE(file);
        const Json page = seed(file);
        // A page without "data" yields an empty list here and then stops at the size check, rather
        // than throwing.
        const auto orders = fromJsonAsT<List<OrderEntity>>(page.value("data", Json::array()));
        ASSERT_TRUE(orders);
        ASSERT_EQ(orders->size(), 3u);
        for (const auto& order : *orders) {
            const Json written = order.toJson();
            const auto again = OrderEntity::fromJson(Json::parse(written.dump()));
            EXPECT_EQ(again, order) << written.dump();
            // Record equality alone would miss a change in how a value is written, so the two
            // written forms are compared as well.
            EXPECT_EQ(again.toJson(), written);
        }
    }
    // Checked once after both pages: reading and writing them must not have produced a single
    // complaint.
    EXPECT_TRUE(lines().empty()) << allLines();
}

TEST_F(OrdersTest, ASaleOrderFromTheServerKeepsItsLinesPaymentsAndTaxes) {
    const auto orders = fromJsonAsT<List<OrderEntity>>(seed("pos_order_order_record.json").at("data"));
    ASSERT_TRUE(orders && orders->size() == 3);
    // This refers into `orders`, which has to stay alive and unchanged for as long as `sale` and
    // the lines taken from it are used.
    const OrderEntity& sale = (*orders)[0];
    ASSERT_TRUE(sale.settlementList && sale.infoList && sale.relationDTO);
    EXPECT_EQ(sale.settlementList->at(1).amount, "745.50");
    EXPECT_EQ(sale.relationDTO->number, "PR2403040007");
    EXPECT_EQ(sale.orderType, 3);
    EXPECT_EQ(sale.promotionTypeList, (List<int64_t>{2, 5}));
    const Json written = sale.toJson();
    // The same number rule as in the small maps, now on seeded data: 1270.5 is written without
    // quotes or a trailing zero.
    EXPECT_EQ(written["total"].dump(), "1270.5");
    EXPECT_EQ(written["taxAmount"].dump(), "162.21");

    const auto& rice = sale.infoList->at(0);
    EXPECT_EQ(rice.price, "612.5");
    // Two units sold and half a unit returned, in ten-thousandths.
    EXPECT_EQ(rice.nums, (QuantityElement{20000, false}));
    EXPECT_EQ(rice.returnNums, (QuantityElement{5000, false}));
    EXPECT_EQ(rice.taxSelectionType, "SINGLE_RATE");
    ASSERT_TRUE(rice.promotionAddPurchase && rice.promotionAddPurchase->bundledItems);
    EXPECT_EQ(rice.promotionAddPurchase->bundledItems->at(0).name, "Cooking Oil 1L");
    const Json riceOut = written["infoList"][0];
    EXPECT_EQ(riceOut["price"].dump(), "612.5");
    EXPECT_EQ(riceOut["taxSnapshot"]["items"][0]["taxAmount"], "162.21");
    // The text is taken from the first tax key to the end, so any other key written after the
    // snapshot would make this fail.
    EXPECT_EQ(keysOf(riceOut).substr(keysOf(riceOut).find(",taxSelectionType")),
              ",taxSelectionType,taxSelectionId,taxSnapshot");

    const auto& phone = sale.infoList->at(1);
    EXPECT_EQ(phone.productionMethod, "MADE_TO_ORDER");
    EXPECT_EQ(phone.preparedQuantity, (QuantityElement{10000, false}));
    EXPECT_EQ(phone.serial, (List<std::string>{"356938035643809"}));
    // This line has no snapshot, and its key is left out even though another line of the same
    // order writes one.
    EXPECT_FALSE(written["infoList"][1].contains("taxSnapshot"));

    EXPECT_FALSE((*orders)[1].infoList);
    EXPECT_FALSE((*orders)[1].customerName);
    EXPECT_EQ((*orders)[1].toJson()["changeAmount"].dump(), "10.1");
    // The second order has no line list at all, whereas the third has one with nothing in it. Code
    // that walks the lines has to allow for both.
    EXPECT_TRUE((*orders)[2].infoList && (*orders)[2].infoList->empty());
    EXPECT_FALSE((*orders)[2].promotionTypeList);

    const auto refunds = fromJsonAsT<List<OrderEntity>>(seed("pos_order_return_record.json").at("data"));
    ASSERT_TRUE(refunds && refunds->size() == 3);
    const auto& refund = (*refunds)[0];
    ASSERT_TRUE(refund.posSaleReturnOrder && refund.infoList);
    // In the nested return order the refunded amount is text, while its total is written as a
    // number at the end of this test, although both show 306.25.
    EXPECT_EQ(refund.posSaleReturnOrder->actualRefundAmount, "306.25");
    EXPECT_EQ(refund.infoList->at(0).returnPriceTaxIncluded, "306.25");
    EXPECT_EQ(refund.toJson()["posSaleReturnOrder"]["total"].dump(), "306.25");
}

}  // namespace
}  // namespace data_module::testing
