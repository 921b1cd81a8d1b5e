// The request bodies of the POS queries: which keys go, in which order, and what they carry.
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/api/vo/onboarding_vo.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/api/vo/product_page_vo.h"
#include "pos_module/src/api/vo/reserved_stock_vo.h"
#include "pos_module/src/api/vo/sales_product_vo.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pos_module {
namespace {

using BodyJson = nlohmann::ordered_json;

// The body is an ordered_json, whose items come in the order they were inserted, so comparing this
// list with an expected one checks three things at once: no key is missing, none is extra, and
// each stands in its place.
std::vector<std::string> requestBodyKeys(const BodyJson& body) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    return keys;
}

// The eleven keys an order query sends even when no filter is set. The optional filters go between
// endTime and orderType, so orderType stays last however many of them are present.
const std::vector<std::string> kOrderListAlwaysKeys = {
    "page",          "size",           "refundStatusList", "numberList",
    "subNumberList", "customerIdList", "customerNameList", "retailerIdList",
    "startTime",     "endTime",        "orderType"};

// With only the paging set, the nine remaining keys must still appear and carry null. Dropping one
// of them would change the key list, and sending "" or [] in its place would fail the null check.
TEST(OrderListVoTest, OnlyAPageSendsTheAlwaysKeysAsNull) {
    OrderListVo query;
    query.page = 3;
    query.size = 50;  // the body asks 20 whatever the query holds
    const auto body = query.toJson();
    EXPECT_EQ(requestBodyKeys(body), kOrderListAlwaysKeys);
    EXPECT_EQ(body["page"], 3);
    EXPECT_EQ(body["size"], 20);
    // The two paging keys carry numbers and were checked above, so the loop passes over them. The
    // key is streamed into the failure message because the failing line alone would not tell which
    // one was not null.
    for (const auto& key : kOrderListAlwaysKeys) {
        if (key == "page" || key == "size") continue;
        EXPECT_TRUE(body[key].is_null()) << key;
    }
}

// Sets each filter to a value that gets sent, so the whole key order is pinned in one comparison.
// A new filter in the body has to be added both here and at its place in the expected list.
TEST(OrderListVoTest, EveryFilterInItsPlace) {
    OrderListVo query;
    query.page = 2;
    query.refundStatusList = std::vector<std::string>{"0"};
    query.numberList = std::vector<std::string>{"SO-1"};
    query.subNumberList = std::vector<std::string>{"R-1"};
    query.customerIdList = std::vector<int64_t>{4401};
    query.customerNameList = std::vector<std::string>{"Amina"};
    query.retailerIdList = std::vector<std::string>{"311"};
    query.startTime = "2024-03-01 00:00:00";
    query.endTime = "2024-03-05 23:59:59";
    query.startDate = "2024-03-01";
    query.endDate = "2024-03-05";
    query.appSearchKeyword = "rice";
    // False is a value that was set, not an absent one, so the key must be sent. A check on the
    // flag's truth instead of its presence would lose it.
    query.needItem = false;
    // This list and the serial number below are set but empty on purpose. They are sent as [] and
    // "", while goods or data with the same empty values would be left out, as
    // EmptyTextsAndListsAreLeftOut shows.
    query.refundTypeList = std::vector<std::string>{};
    query.serialNumber = "";
    query.data = "note";
    query.goods = std::vector<std::string>{"Rice"};
    query.minAmount = "10";
    query.maxAmount = "99.5";
    query.promotionTypes = std::vector<int64_t>{2};
    query.paymentStatus = 2;
    query.orderStatus = 1;
    query.peopleName = "Otieno";
    query.refundPeopleName = "Wanjiru";
    query.orderType = 3;
    const auto body = query.toJson();
    EXPECT_EQ(requestBodyKeys(body), (std::vector<std::string>{"page",
                                                               "size",
                                                               "refundStatusList",
                                                               "numberList",
                                                               "subNumberList",
                                                               "customerIdList",
                                                               "customerNameList",
                                                               "retailerIdList",
                                                               "startTime",
                                                               "endTime",
                                                               "startDate",
                                                               "endDate",
                                                               "appSearchKeyword",
                                                               "needItem",
                                                               "refundTypeList",
                                                               "serialNumber",
                                                               "data",
                                                               "goods",
                                                               "minAmount",
                                                               "maxAmount",
                                                               "promotionTypes",
                                                               "paymentStatus",
                                                               "orderStatus",
                                                               "peopleName",
                                                               "refundPeopleName",
                                                               "orderType"}));
    // Customer ids go out as JSON numbers inside an array. Texts such as "4401" would not compare
    // equal to this.
    EXPECT_EQ(body["customerIdList"], BodyJson::array({4401}));
    EXPECT_EQ(body["needItem"], false);
    EXPECT_EQ(body["refundTypeList"], BodyJson::array());  // set, so sent even when empty
    EXPECT_EQ(body["serialNumber"], "");
    // The amounts stay texts in the body. A JSON text never equals a JSON number, so turning "10"
    // into 10 on the way would fail here.
    EXPECT_EQ(body["minAmount"], "10");
    EXPECT_EQ(body["maxAmount"], "99.5");
    EXPECT_EQ(body["orderType"], 3);
}

// These seven filters count as unset when they are empty, so the body shrinks back to the eleven
// fixed keys. The rule is per field: refundTypeList and serialNumber are sent even when empty.
TEST(OrderListVoTest, EmptyTextsAndListsAreLeftOut) {
    OrderListVo query;
    query.data = "";
    query.goods = std::vector<std::string>{};
    query.minAmount = "";
    query.maxAmount = "";
    query.promotionTypes = std::vector<int64_t>{};
    query.peopleName = "";
    query.refundPeopleName = "";
    EXPECT_EQ(requestBodyKeys(query.toJson()), kOrderListAlwaysKeys);
}

// The two bounds are compared as numbers but sent as the texts they were given. When min is
// greater than max the texts change places unaltered, so "9.50" keeps its trailing zero and "abc"
// goes out as "abc".
TEST(OrderListVoTest, AnInvertedAmountRangeIsExchangedByDecimalValue) {
    // The first two members are what the query holds, the last two what the body must carry under
    // minAmount and maxAmount.
    struct Case {
        const char* min;
        const char* max;
        const char* sentMin;
        const char* sentMax;
    };
    const Case cases[] = {
        {"100", "20", "20", "100"},      // 100 > 20 as numbers, though "100" < "20" as texts
        {"20", "100", "20", "100"},      // already the right way round
        {"9.5", "9.50", "9.5", "9.50"},  // equal values stay
        {"abc", "5", "abc", "5"},        // unreadable counts as 0, below 5
        {"5", "abc", "abc", "5"},        // 5 above the unreadable 0
        {"-1", "-2", "-2", "-1"},
    };
    // Each case gets a fresh query, so nothing is carried over from the one before, and the trace
    // names the pair that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " .. " + c.max);
        OrderListVo query;
        query.minAmount = c.min;
        query.maxAmount = c.max;
        const auto body = query.toJson();
        EXPECT_EQ(body["minAmount"], c.sentMin);
        EXPECT_EQ(body["maxAmount"], c.sentMax);
        const auto keys = requestBodyKeys(body);
        // With both amounts the body has 13 keys: ten fixed ones at 0 to 9, minAmount at 10,
        // maxAmount at 11 and orderType at 12. Counted from the end that is size - 3 and size - 2,
        // whether or not the values were exchanged.
        EXPECT_EQ(keys[keys.size() - 3], "minAmount");  // the keys keep their places
        EXPECT_EQ(keys[keys.size() - 2], "maxAmount");
    }
}

// An exchange needs both bounds. A lone minimum of "100" must not be measured against a missing
// maximum taken as 0, which would move it to the other key.
TEST(OrderListVoTest, OneAmountAloneIsSentAsItIs) {
    OrderListVo query;
    query.minAmount = "100";
    auto body = query.toJson();
    EXPECT_EQ(body["minAmount"], "100");
    // The unset bound is absent altogether, not null as the fixed keys would be.
    EXPECT_FALSE(body.contains("maxAmount"));
}

// This body leaves nothing out: unset filters go as null, and number goes as an empty array though
// the query never sets it. Comparing the dumped text checks keys, order and value types together.
TEST(ReservedStockVoTest, AllNineKeysWithAnEmptyNumberList) {
    ReservedStockVo query;
    query.page = 1;
    query.size = 1000;
    query.goodSpecificsInfoId = 8801;
    auto body = query.toJson();
    EXPECT_EQ(
        body.dump(),
        R"({"page":1,"size":1000,"number":[],"warehouseId":null,"type":null,"startTime":null,"endTime":null,)"
        R"("warehouseIds":null,"goodSpecificsInfoId":8801})");

    // The same query is filled in further and turned into a body again, so the second text also
    // shows that toJson reads the current values. The number key stays [] throughout.
    query.warehouseId = 902;
    query.type = "SALE";
    query.startTime = "2024-03-01";
    query.endTime = "2024-03-05";
    query.warehouseIds = std::vector<int64_t>{902, 903};
    body = query.toJson();
    EXPECT_EQ(body.dump(),
              R"({"page":1,"size":1000,"number":[],"warehouseId":902,"type":"SALE","startTime":"2024-03-01",)"
              R"("endTime":"2024-03-05","warehouseIds":[902,903],"goodSpecificsInfoId":8801})");
}

// Maps each sort field to the column name sent under orderBy. The mapping is not one to one:
// number and product both sort by skuName.
TEST(SalesProductVoTest, EverySortFieldSendsItsServerColumn) {
    const std::pair<SalesProductField, const char*> cases[] = {
        {SalesProductField::number, "skuName"},
        {SalesProductField::product, "skuName"},
        {SalesProductField::category, "categoryName"},
        {SalesProductField::salesAmount, "productActualAmt"},
        {SalesProductField::salesQuantity, "productCnt"},
        {SalesProductField::stock, "stockCnt"},
        {SalesProductField::refundAmount, "returnProductActualAmt"},
        {SalesProductField::refundQuantity, "returnProductCnt"},
        {SalesProductField::netSalesAmount, "netProductActualAmt"},
        {SalesProductField::netSalesQuantity, "netProductCnt"},
    };
    // Ties the table to the list of fields. Adding a field to kSalesProductFields without a row
    // here stops the test before the loop, so a new field can't go unchecked unnoticed.
    ASSERT_EQ(std::size(cases), kSalesProductFields.size());
    for (const auto& [field, column] : cases) {
        SCOPED_TRACE(column);
        SalesProductVo query;
        query.startDate = "2024-03-01";
        query.endDate = "2024-03-05";
        query.page = 2;
        query.isAsc = true;
        query.orderBy = field;
        const auto body = query.toJson();
        // The size is sent although it is not set here, and orderBy comes last, after isAsc.
        EXPECT_EQ(requestBodyKeys(body),
                  (std::vector<std::string>{"startDate", "endDate", "page", "size", "isAsc", "orderBy"}));
        EXPECT_EQ(body["orderBy"], column);
        EXPECT_EQ(body["isAsc"], true);
    }
}

// Shows two treatments of an unset value in one body: the dates stay as null, while orderBy
// disappears. Page 1, size 10 and descending order are the defaults of a fresh query.
TEST(SalesProductVoTest, NoSortFieldSendsNoOrderBy) {
    SalesProductVo query;
    EXPECT_EQ(query.toJson().dump(), R"({"startDate":null,"endDate":null,"page":1,"size":10,"isAsc":false})");
}

// The two fields follow different rules. An empty scene text is treated like no scene, whereas a
// process id of 0 is a real value and is sent, so {"", 0} gives {"processId":0}.
TEST(OnboardingVoTest, SceneOnlyWhenNotEmptyAndProcessOnlyWhenSet) {
    struct Case {
        std::optional<std::string> sceneId;
        std::optional<int64_t> processId;
        const char* body;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "{}"},
        {"", std::nullopt, "{}"},
        {"scene-1", std::nullopt, R"({"sceneId":"scene-1"})"},
        {std::nullopt, 7, R"({"processId":7})"},
        {"", 0, R"({"processId":0})"},
        {"scene-1", 7, R"({"sceneId":"scene-1","processId":7})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The values are given by position, scene first and process second, which is also their
        // order in the body.
        OnboardingVo vo{c.sceneId, c.processId};
        EXPECT_EQ(vo.toJson().dump(), c.body);
    }
}

// Unset values differ by query here as well: the stock query sends a null goodSpecificsInfoId and
// a false showAllWarehouse rather than leaving them out.
TEST(PosQueryBodiesTest, StockQueriesKeepTheirKeyOrder) {
    GoodsStockVo stock;
    stock.goodsId = 3301;
    EXPECT_EQ(stock.toJson().dump(),
              R"({"goodsId":3301,"goodSpecificsInfoId":null,"showAllWarehouse":false})");
    stock.goodSpecificsInfoId = 8801;
    stock.showAllWarehouse = true;
    EXPECT_EQ(stock.toJson().dump(),
              R"({"goodsId":3301,"goodSpecificsInfoId":8801,"showAllWarehouse":true})");

    // Only page and storeId are set. The size of 500 and the pageType of 1 come from the query
    // itself, so a change to either default shows up in this text.
    ProductSalesVolumeVo sales;
    sales.page = 2;
    sales.storeId = 311;
    EXPECT_EQ(sales.toJson().dump(), R"({"page":2,"size":500,"pageType":1,"storeId":311})");
}

}  // namespace
}  // namespace pos_module
