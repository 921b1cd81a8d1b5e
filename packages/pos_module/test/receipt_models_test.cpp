/*
 * Checks the receiving screen's models without a server or a bloc. Order JSON is decoded into
 * entities and turned into list rows, and goods JSON into lines with a unit, a factor and a
 * received count. Lines then pass through serial entry and the consistency check and end in the
 * receipt body, whose exact text is compared. The tests that read entities use a fixture that
 * registers the converters first; serial text parsing and the status steps need none.
 */
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/carrier_entity.h"
#include "data_module/src/entity/receipt_info_entity.h"
#include "data_module/src/entity/receipt_order_entity.h"
#include "pos_module/src/screen/receive/model/receipt_goods_info.h"
#include "pos_module/src/screen/receive/model/receipt_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pos_module {
namespace {

using core_module::QuantityElement;
using data_module::ReceiptStatus;
using Json = nlohmann::ordered_json;

// Entities read through the data module's converters.
class ReceiptJsonTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the registration has to bear being repeated within
    // one process.
    void SetUp() override { data_module::initDataJsonConvert(); }
};
using ReceiptModelTest = ReceiptJsonTest;
using ReceiptGoodsInfoTest = ReceiptJsonTest;

// The JSON snippets carry no id, so it is set after the line has been built.
ReceiptGoodsInfo lineOf(int64_t id, const char* json, std::optional<ReceiptStatus> status) {
    auto info = ReceiptGoodsInfo::fromLine(data_module::ReceiptInfoInfo::fromJson(Json::parse(json)), status);
    info.id = id;
    return info;
}

// Builds a serial line directly, without JSON. The received count follows from the received
// serials, while shippedCount keeps its default.
ReceiptGoodsInfo serialLine(int64_t id, std::vector<std::string> shipped,
                            std::vector<std::string> received = {}) {
    ReceiptGoodsInfo line;
    line.id = id;
    line.goodsName = "Phone " + std::to_string(id);
    line.isSerial = true;
    line.shippedSerials = std::move(shipped);
    line.receivedSerials = std::move(received);
    // The size is read from the member, because the parameter has already been moved from.
    line.receivedCount = QuantityElement::from(static_cast<int64_t>(line.receivedSerials.size()));
    return line;
}

TEST_F(ReceiptModelTest, BuildsTheRowFromAnOrderAndCarrier) {
    const auto order = data_module::ReceiptOrderEntity::fromJson(Json::parse(
        R"({"id":7,"timeStr":"2026-12-01","number":"TR-7","outWarehouseName":"Depot","inWarehouseName":"",
            "examine":3,"totalSkuCount":5,"outSkuTotalCount":2.5,"receivedSkuTotalCount":2,
            "userData":{"name":"Ada"},"receivedName":"","data":"fragile"})"));
    data_module::CarrierEntity carrier;
    carrier.id = 9;
    carrier.carrierName = "Fast";
    const auto model = ReceiptModel::fromEntity(&order, &carrier);
    EXPECT_EQ(model.id, 7);
    // An empty target warehouse leaves the separator in place, so the text ends in " - ".
    EXPECT_EQ(model.fromTo, "Depot - ");
    // A missing date and an empty receiver name both show as "--".
    EXPECT_EQ(model.receivedDate, "--");
    EXPECT_EQ(model.receivedBy, "--");
    EXPECT_EQ(model.remark, "fragile");
    EXPECT_EQ(model.createBy, "Ada");
    EXPECT_EQ(model.carrierId, 9);
    EXPECT_EQ(model.driverName, "--");
    // The order is completed (examine 3) with 2 received of 2.5 shipped, so the decimal half alone
    // makes the discrepancy.
    EXPECT_TRUE(model.hasDiscrepancy());
    const auto row = model.toJson();
    EXPECT_EQ(row["shippedQty"], "2.5");
    EXPECT_EQ(row["operation"], 3);
    // The status cell carries the status and the discrepancy mark in one text; reading it back
    // checks that both survive the way through the row.
    const auto cell = ReceiptStatusCell::fromCellText(row["status"].get<std::string>());
    EXPECT_EQ(cell.status, ReceiptStatus::completed);
    EXPECT_TRUE(cell.discrepancy);

    // Without an order the model still has to be usable: transferNo becomes "--", but receivedBy
    // is an empty string, unlike the "--" of an order whose receiver is not named.
    const auto empty = ReceiptModel::fromEntity(nullptr, nullptr);
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.transferNo, "--");
    EXPECT_EQ(empty.receivedBy, "");
    EXPECT_FALSE(empty.status);
    EXPECT_FALSE(empty.carrierId);
    EXPECT_TRUE(empty.toJson()["operation"].is_null());
    EXPECT_FALSE(ReceiptStatusCell::fromCellText(empty.toJson()["status"].get<std::string>()).status);
}

TEST_F(ReceiptModelTest, DiscrepancyOnlyOnCompletedOrdersShortOfShipped) {
    struct Case {
        ReceiptStatus status;
        int received;
        int shipped;
        bool mark;
    };
    // 5 of 5 is complete, 4 of 5 is short, and 0 of 5 in transit is not marked because the goods
    // may still arrive.
    for (const auto& c :
         {Case{ReceiptStatus::completed, 5, 5, false}, Case{ReceiptStatus::completed, 4, 5, true},
          Case{ReceiptStatus::inTransit, 0, 5, false}}) {
        ReceiptModel model;
        model.status = c.status;
        model.receivedQty = QuantityElement::from(c.received);
        model.shippedQty = QuantityElement::from(c.shipped);
        EXPECT_EQ(ReceiptStatusCell::fromCellText(model.toJson()["status"].get<std::string>()).discrepancy,
                  c.mark);
    }
    // Receiving is offered for status 2, in transit, and only with the second argument true.
    // Completed (3) and a null status get no offer.
    EXPECT_TRUE(offersReceive(Json(2), true));
    EXPECT_FALSE(offersReceive(Json(2), false));
    EXPECT_FALSE(offersReceive(Json(3), true));
    EXPECT_FALSE(offersReceive(Json(), true));
}

TEST_F(ReceiptGoodsInfoTest, BuildsLinesInTheirUnits) {
    // An open fragment without its outer braces; each line below adds its own unit id and counts
    // and closes the object.
    const char* goods = R"("goodsData":{"name":"Rice","unitType":1,"goodUnitId":1,
        "multiUnitData":[{"goodUnitId":1,"name":"kg","nums":1},{"goodUnitId":2,"name":"sack","nums":25}],
        "skuData":[{"skuId":4,"attributeValue":"Long grain"}]},"goodSpecificsInfoId":4)";
    const auto base =
        lineOf(1, (std::string("{") + goods + R"(,"multiUnitInfoId":1,"outWarehouseNums":2.5})").c_str(),
               ReceiptStatus::inTransit);
    EXPECT_TRUE(base.isMultiUnit);
    EXPECT_TRUE(base.isBaseUnit);
    EXPECT_EQ(base.unitName, "kg");
    EXPECT_EQ(base.specText, "Long grain");
    EXPECT_EQ(base.receivedCount.toJson(), "2.5");  // in transit: received as shipped
    const auto sack = lineOf(
        2,
        (std::string("{") + goods + R"(,"multiUnitInfoId":2,"outWarehouseNums":3,"receiptNums":1})").c_str(),
        ReceiptStatus::completed);
    // Unit 2 is the sack of 25 kg. The counts stay in sacks, and unitFactor tells how many base
    // units one of them holds.
    EXPECT_FALSE(sack.isBaseUnit);
    EXPECT_EQ(sack.unitFactor, 25);
    EXPECT_EQ(sack.receivedCount.toJson(), "1");  // completed keeps the server's count
    // Unit id 8 is not in multiUnitData, so the factor falls back to 1 and the name to "--".
    const auto missing =
        lineOf(3, (std::string("{") + goods + R"(,"multiUnitInfoId":8})").c_str(), std::nullopt);
    EXPECT_EQ(missing.unitFactor, 1);
    EXPECT_EQ(missing.unitName, "--");
    // A serial line in transit starts at 0 although 2 were shipped, because its count has to come
    // from the serials entered.
    const auto serial =
        lineOf(4, R"({"goodsData":{"serialGoodStatus":1},"outWarehouseNums":2,"outSerial":["A","B"]})",
               ReceiptStatus::inTransit);
    EXPECT_EQ(serial.receivedCount.toJson(), "0");
    EXPECT_EQ(serial.specText, "--");
}

TEST_F(ReceiptGoodsInfoTest, SerialEntryReceivesOnTheShippingLine) {
    const std::vector<ReceiptGoodsInfo> goods = {serialLine(1, {"A1", "A2"}, {"A1"}),
                                                 serialLine(2, {"B1", "B2"}, {"B1"})};
    const auto result = applySerialEntry(goods, 1, {"A2", "B2", "Z9", "A2"});
    EXPECT_EQ(result.goods[0].receivedSerials, (std::vector<std::string>{"A2"}));
    EXPECT_EQ(result.goods[1].receivedSerials, (std::vector<std::string>{"B1", "B2"}));
    EXPECT_EQ(result.goods[1].receivedCount.toJson(), "2");
    EXPECT_EQ(result.successCount, 3);
    EXPECT_EQ(result.failureCount, 1);

    const auto unknown = applySerialEntry(goods, 99, {"A2"});
    EXPECT_EQ(unknown.goods, goods);
    EXPECT_EQ(unknown.successCount, 0);
}

TEST_F(ReceiptGoodsInfoTest, ConsistencyIsExactAndTheBodyKeepsDecimals) {
    ReceiptGoodsInfo weighed;
    weighed.id = 5;
    weighed.goodsName = "Rice";
    weighed.shippedCount = QuantityElement::from("2.5");
    weighed.receivedCount = QuantityElement::from("2");
    // copyWith changes the received count in a copy; `weighed` keeps 2 of 2.5.
    auto whole = weighed.copyWith(QuantityElement::from("2.5"));
    whole.id = 6;
    whole.goodsName = "Beans";
    const auto phone = serialLine(7, {"A", "B"}, {"A"});
    EXPECT_TRUE(weighed.isInconsistent());  // 2 of 2.5 is not "the same whole number"
    EXPECT_FALSE(whole.isInconsistent());
    // Names are joined by a comma without a space, and the consistent line is left out.
    EXPECT_EQ(inconsistentGoodsNames({weighed, whole, phone}), "Rice,Phone 7");

    const auto body = ReceivedVo::of(3, {weighed, whole, phone}, "", std::nullopt).toJson();
    // The body lists the consistent line as well. Counts are JSON numbers, and 2.5 must not be
    // rounded to a whole number.
    EXPECT_EQ(body.dump(), R"({"form":{"id":3,"carrierId":"","data":""},"info":[)"
                           R"({"id":5,"receiptNums":2,"serial":[]},{"id":6,"receiptNums":2.5,"serial":[]},)"
                           R"({"id":7,"receiptNums":1,"serial":["A"]}]})");
    EXPECT_EQ(ReceivedVo::of(3, {}, "note", 11).toJson()["form"]["carrierId"], 11);
}

TEST(ReceiptSerialInputTest, ParsesAndCountsLines) {
    // Two equal lines, one with spaces and a carriage return, and an empty one. Counting skips the
    // blank line and gives 3; parsing also trims and drops the repeated A, which leaves A and B.
    const std::string text = "A\nA\n  B \r\n\n";
    EXPECT_EQ(countSerialLines(text), 3);
    EXPECT_EQ(parseSerials(text), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(parseSerials("").empty());
    EXPECT_EQ(countSerialLines(" \n\r\n"), 0);
}

TEST(ReceiptStatusProgressTest, StepsOfEachStatus) {
    // Keeps the reached steps alone, in display order, so that each status can be compared with a
    // plain list.
    const auto reached = [](ReceiptStatus status) {
        std::vector<ReceiptStatus> shown;
        for (const auto& step : receiptStatusSteps(status))
            if (step.reached) shown.push_back(step.status);
        return shown;
    };
    EXPECT_TRUE(reached(ReceiptStatus::draft).empty());
    EXPECT_EQ(reached(ReceiptStatus::inTransit),
              (std::vector{ReceiptStatus::submitted, ReceiptStatus::approved, ReceiptStatus::inTransit}));
    // A rejected order goes from submitted straight to rejected, without the approved step.
    EXPECT_EQ(reached(ReceiptStatus::rejected),
              (std::vector{ReceiptStatus::submitted, ReceiptStatus::rejected}));
    EXPECT_EQ(receiptStatusSteps(ReceiptStatus::completed).size(), 4u);
}

}  // namespace
}  // namespace pos_module
