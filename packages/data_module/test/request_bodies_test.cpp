/*
 * Turns request objects into JSON and compares the serialised text with literals, so a change in
 * key order, in null against absent, or in number against string fails a test. The body tests put
 * their values in a table of cases and hand it to one shared checker, which does the serialising
 * and comparing. The last two tests call plain helpers instead: a lookup from value back to key,
 * and a predicate on a cart line. Each test builds its own values, so the tests can run in any
 * order.
 */
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/goods_vo.h"
#include "data_module/src/entity/inventory_report_detail_vo.h"
#include "data_module/src/entity/offline_serial_vo.h"
#include "data_module/src/entity/payment_method_vo.h"
#include "data_module/src/entity/receipt_list_vo.h"
#include "data_module/src/entity/request_body_helpers.h"
#include "data_module/src/entity/stock_cherry_vo.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QDate>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace data_module {
namespace {

using json::Json;

// One row of a table: the body is already built when the row is made, and only its serialising is
// left to the checker.
struct BodyCase {
    const char* what;
    Json body;
    const char* expected;  // the body's exact JSON text, keys in order
};

// Uses EXPECT rather than ASSERT, so one wrong body does not hide the rows after it; the trace
// adds the row's label to the failure message.
void expectBodies(const std::vector<BodyCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing text rather than JSON values is what makes key order count: the same keys and
        // values in another order would fail here.
        EXPECT_EQ(c.body.dump(), c.expected);
    }
}

// The full value asks for size 50 and category 101, yet its body still carries size 20 and
// category [0], while page, keyword and storeId follow the fields. Fields left unset go out as
// null, except storeId, which goes out as 0.
TEST(RequestBodiesTest, GoodsSearchSendsItsConstantsWhateverItsFieldsHold) {
    GoodsVo empty;
    GoodsVo full{.page = 3,
                 .size = 50,
                 .category = 101,
                 .keyword = "tea",
                 .storeId = 7,
                 .goodIdList = std::vector<int64_t>{3001, 3002},
                 .activityType = 4,
                 .sortField = sortFieldText(GoodsSortField::newProducts),
                 .sortDesc = true};
    expectBodies({
        {"nothing chosen", empty.toJson(),
         R"({"page":1,"size":20,"pageType":0,"category":[0],"goodIdList":null,"activityType":null,)"
         R"("keyword":null,"storeId":0,"sortField":null,"sortDesc":null})"},
        {"everything chosen", full.toJson(),
         R"({"page":3,"size":20,"pageType":0,"category":[0],"goodIdList":[3001,3002],"activityType":4,)"
         R"("keyword":"tea","storeId":7,"sortField":"new","sortDesc":true})"},
    });
    EXPECT_EQ(sortFieldText(GoodsSortField::sales), "sales");
    EXPECT_EQ(sortFieldText(GoodsSortField::stock), "stock");
}

// An unset field leaves its key out altogether, so an object with nothing set gives {}. Two single
// values are wrapped in lists: goodStockId 5501 goes out as goodStockIdList [5501], and number as
// a list of one text.
TEST(RequestBodiesTest, InventoryReportDetailSendsOnlyTheKeysThatAreSet) {
    InventoryReportDetailVo pageOnly{.page = 1, .size = 20};
    InventoryReportDetailVo full{.goodsId = 3301,
                                 .page = 2,
                                 .size = 20,
                                 .goodStockId = 5501,
                                 .number = "PS2403050007",
                                 .startTime = "2024-03-01 00:00:00",
                                 .endTime = "2024-03-31 23:59:59",
                                 .type = "POS_SALE_ORDER",
                                 .direction = "2"};
    expectBodies({
        {"page and size only", pageOnly.toJson(), R"({"page":1,"size":20})"},
        {"nothing", InventoryReportDetailVo{}.toJson(), "{}"},
        {"every field", full.toJson(),
         R"({"goodsId":3301,"goodStockIdList":[5501],"page":2,"size":20,"number":["PS2403050007"],)"
         R"("startTime":"2024-03-01 00:00:00","endTime":"2024-03-31 23:59:59","type":"POS_SALE_ORDER","direction":"2"})"},
    });
}

// Quantities go out as JSON strings without trailing zeros: 2 gives "2" and "1.50" gives "1.5". An
// empty list of lines still writes reqList, as [].
TEST(RequestBodiesTest, PaymentTotalsAndReservedStockBodies) {
    expectBodies({
        {"payment totals", PaymentMethodVo{"2024-03-01 00:00:00", "2024-03-01 23:59:59", 7}.toJson(),
         R"({"page":1,"size":100,"storeGroup":true,"startTime":"2024-03-01 00:00:00",)"
         R"("endTime":"2024-03-01 23:59:59","storeId":[7]})"},
        {"reserved stock lines",
         stockCherryRequestBody({{8801, core_module::QuantityElement::from(2)},
                                 {8802, core_module::QuantityElement::from("2.5")},
                                 {8803, core_module::QuantityElement::from("1.50")}}),
         R"({"reqList":[{"goodSpecificsInfoId":8801,"nums":"2"},{"goodSpecificsInfoId":8802,"nums":"2.5"},)"
         R"({"goodSpecificsInfoId":8803,"nums":"1.5"}]})"},
        {"no lines", stockCherryRequestBody({}), R"({"reqList":[]})"},
    });
}

// Unlike the inventory report body, unset fields here are written as null. The filter set drops
// repeats but is not sorted: B-2, A-1, B-2 becomes B-2, A-1.
TEST(RequestBodiesTest, SerialPageWritesEveryKey) {
    OfflineSerialVo local{.page = 1, .size = 20, .storeId = 7, .keyword = "3569"};
    OfflineSerialVo server{.page = 2,
                           .size = 10,
                           .storeId = 7,
                           .keyword = std::nullopt,
                           .spuId = 3301,
                           .skuId = 8801,
                           .filterSet = std::vector<std::string>{"B-2", "A-1", "B-2"}};
    expectBodies({
        {"the local query", local.toJson(),
         R"({"storeId":7,"spuId":null,"skuId":null,"filterSet":null,"page":1,"size":20,"keyword":"3569"})"},
        {"numbers left out, each once in the order added", server.toJson(),
         R"({"storeId":7,"spuId":3301,"skuId":8801,"filterSet":["B-2","A-1"],"page":2,"size":10,"keyword":null})"},
    });
}

// The start day becomes its 00:00:00 and the end day its 23:59:59, so both chosen days are covered
// whole. With no number chosen the list holds one null, [null], and is not empty.
TEST(RequestBodiesTest, ReceiptListSendsTheDayBoundsAndListsOfOne) {
    ReceiptListVo none{.page = 1, .size = 10};
    ReceiptListVo chosen{.number = "TR2403040002",
                         .page = 2,
                         .size = 10,
                         .status = ReceiptStatus::inTransit,
                         .startDate = QDate(2024, 3, 4),
                         .endDate = QDate(2024, 3, 9)};
    // Only the end day is set, which shows that each bound is written independently: startTime
    // stays null.
    ReceiptListVo drafts{
        .page = 1, .size = 10, .status = ReceiptStatus::draft, .endDate = QDate(2024, 12, 31)};
    expectBodies({
        {"nothing chosen", none.toJson(),
         R"({"page":1,"size":10,"isAPPOrPcRequest":true,"number":[null],"examine":null,"startTime":null,"endTime":null})"},
        {"everything chosen", chosen.toJson(),
         R"({"page":2,"size":10,"isAPPOrPcRequest":true,"number":["TR2403040002"],"examine":2,)"
         R"("startTime":"2024-03-04 00:00:00","endTime":"2024-03-09 23:59:59"})"},
        {"drafts up to a year's end", drafts.toJson(),
         R"({"page":1,"size":10,"isAPPOrPcRequest":true,"number":[null],"examine":-1,"startTime":null,)"
         R"("endTime":"2024-12-31 23:59:59"})"},
    });
}

TEST(RequestBodiesTest, KeyForValueGivesTheFirstMatchInMapOrder) {
    // The report's directions in the order they were added; two labels repeat.
    const std::vector<std::pair<std::string, std::string>> directions = {
        {"all", "All"}, {"2", "Out"}, {"1", "In"}, {"9", "Out"}};
    struct Case {
        const char* label;
        std::optional<std::string> code;
    };
    // "Out" belongs to both "2" and "9", and the earlier entry wins. A label that no entry holds
    // gives nullopt.
    const Case cases[] = {{"Out", "2"}, {"In", "1"}, {"All", "all"}, {"Sideways", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(keyForValue(directions, std::string(c.label)), c.code);
    }
    EXPECT_EQ(keyForValue(std::vector<std::pair<std::string, std::string>>{}, std::string("Out")),
              std::nullopt);
    // Key 3 is listed first, but std::map iterates in key order, so 1 is met first.
    EXPECT_EQ(keyForValue(std::map<int, int>{{3, 9}, {1, 9}}, 9),
              1);  // a sorted map's order is its key order
    // This map iterates in insertion order, so "b" is found before "a"; a sorted map would give
    // "a".
    nlohmann::ordered_map<std::string, int> codes;
    codes.emplace("b", 1);
    codes.emplace("a", 1);
    EXPECT_EQ(keyForValue(codes, 1), "b");
}

// The match is exact and case-sensitive, so the lower-case spelling does not count, and a line
// with no production method is not made to order.
TEST(RequestBodiesTest, MadeToOrderIsTheLinesProductionMethod) {
    struct Case {
        std::optional<std::string> method;
        bool madeToOrder;
    };
    const Case cases[] = {
        {"MADE_TO_ORDER", true}, {"made_to_order", false}, {"STOCK", false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method.value_or("none"));
        SkuItem line;
        line.productionMethod = c.method;
        EXPECT_EQ(isMadeToOrder(line), c.madeToOrder);
    }
}

}  // namespace
}  // namespace data_module
