/*
 * Runs the goods requests against a local test server and checks both directions: the exact
 * request that goes out and the record or error code that comes back. A call's task is awaited to
 * give an either-type result, whose left side is a failure with a code and whose right side is a
 * success that may hold no value. Tests add faults to the server to replace or disturb its seed
 * answer, and clear them before a later request that must not meet them. Results are asserted to
 * be on the expected side before their contents are read.
 */
#include "erp_module/src/http/erp_goods_api.h"

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/entity/default_warehouse_entity.h"
#include "erp_module/src/entity/goods_attribute_reference_value_entity.h"
#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/entity/goods_stock_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/test/erp_api_fixture.h"
#include "tests/support/await_task.h"
#include "zq_http_kit/src/api_dispose_bag.h"

#include <QTimer>

#include <functional>
#include <map>

namespace erp_module::test {
namespace {

using pavu_test::await;
using ErpGoodsQuery = std::map<std::string, std::string>;

// How many records an answer brought; -1 for a failure, 0 for a success without a value.
template <class T>
long erpGoodsCount(const ErpResult<PageEntity<T>>& r) {
    // Failure is tested first because the right side can be read only on a success. The -1 keeps a
    // failed request distinct from a page with no records.
    if (r.isLeft()) return -1;
    return r.right() ? static_cast<long>(r.right()->dataOrEmpty().size()) : 0;
}
template <class T>
long erpGoodsCount(const ErpResult<std::vector<T>>& r) {
    if (r.isLeft()) return -1;
    return r.right() ? static_cast<long>(r.right()->size()) : 0;
}
// Takes the results that are neither a page nor a vector, since overload resolution prefers the
// more specialised templates above. A single record counts as 1.
template <class T>
long erpGoodsCount(const ErpResult<T>& r) {
    if (r.isLeft()) return -1;
    return r.right() ? 1 : 0;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own while they
// use its server and api.
class ErpGoodsApiTest : public ErpApiTest {};

// Each operation sends exactly its method, path, query and body, and its answer converts.
TEST_F(ErpGoodsApiTest, EachOperationSendsItsRequestAndConvertsTheSeedAnswer) {
    // Three fields are set and the rest left alone, so the expected body can show that unset
    // filters are sent as null and not left out.
    GoodsListVoEntity filter;
    filter.keyword = "flour";
    filter.page = 1;
    filter.size = 20;
    std::vector<SkuItem> lines(2);
    lines[0].skuId = 9001;
    lines[0].unitId = 30;
    lines[1].skuId = 9002;
    lines[1].unitId = 31;

    struct Case {
        const char* name;
        // Takes the api as an argument so that a row makes its call when the loop reaches it. Some
        // rows capture filter and lines by reference, so those must stay alive and unchanged until
        // the loop ends.
        std::function<long(zq_http_kit::ApiService&)> run;
        const char* method;
        const char* path;
        ErpGoodsQuery query;
        const char* body;  // exact text; "" for none
        // Zero or more is the exact number of records expected. A negative value asks for at least
        // one without fixing how many, and a failed request, counted as -1, does not meet that
        // either.
        long records;
    };
    // Optional query values that are not given are still sent, as empty texts: goods info without
    // a grade carries priceGradeId="". The category tree is a GET that sends "{}" as its body,
    // unlike the other GET rows, which send none. The two batch rows differ in the last argument,
    // which sets the page size; without it the size is 20.
    const Case cases[] = {
        {"batches",
         [](auto& api) { return erpGoodsCount(await(getWarehouseBatchList(api, 9001, 501, 101))); },
         "POST",
         "/api/inventory/goodBatches/getWarehouseBatchList",
         {},
         R"({"goodSpecificsInfoId":9001,"goodsId":501,"page":1,"pageType":0,"size":20,"warehouseId":101})",
         2},
        {"batches of 1000",
         [](auto& api) { return erpGoodsCount(await(getWarehouseBatchList(api, 9001, 501, 101, 1000))); },
         "POST",
         "/api/inventory/goodBatches/getWarehouseBatchList",
         {},
         R"({"goodSpecificsInfoId":9001,"goodsId":501,"page":1,"pageType":0,"size":1000,"warehouseId":101})",
         2},
        {"goods info",
         [](auto& api) { return erpGoodsCount(await(crmAppGoodsInfo(api, 501))); },
         "GET",
         "/api/base/goods/crmAppGoodsInfo",
         {{"goodsId", "501"}, {"customerId", ""}, {"priceGradeId", ""}},
         "",
         1},
        {"goods info with a grade",
         [](auto& api) { return erpGoodsCount(await(crmAppGoodsInfo(api, 501, 4))); },
         "GET",
         "/api/base/goods/crmAppGoodsInfo",
         {{"goodsId", "501"}, {"customerId", ""}, {"priceGradeId", "4"}},
         "",
         1},
        {"goods page",
         [&](auto& api) { return erpGoodsCount(await(crmAppGoodsPage(api, filter))); },
         "POST",
         "/api/base/goods/crmAppGoodsPage",
         {},
         R"({"keyword":"flour","category":null,"brand":null,"displayOutOfStock":null,"page":1,"size":20,"status":null,"customerId":null,"priceGradeId":null,"warehouseId":null})",
         3},
        {"category tree",
         [](auto& api) { return erpGoodsCount(await(crmAppCategoryTree(api))); },
         "GET",
         "/api/base/goods/crmAppCategoryTree",
         {},
         "{}",
         2},
        {"default warehouse",
         [](auto& api) { return erpGoodsCount(await(getDefaultWarehouse(api))); },
         "GET",
         "/api/user/user/getDefaultWarehouse",
         {},
         "",
         1},
        {"warehouses",
         [](auto& api) { return erpGoodsCount(await(warehouseElect(api, ""))); },
         "POST",
         "/api/base/warehouse/warehouseElect",
         {},
         R"({"query":"","pageType":0})",
         2},
        {"goods warehouses",
         [](auto& api) { return erpGoodsCount(await(crmAppGoodsWarehouse(api, 501))); },
         "GET",
         "/api/base/goods/crmAppGoodsWarehouse",
         {{"goodsId", "501"}},
         "",
         3},
        {"goods info v2",
         [](auto& api) { return erpGoodsCount(await(crmAppGoodsInfoV2(api, 501, std::nullopt))); },
         "GET",
         "/api/base/goods/crmAppGoodsInfoV2",
         {{"goodsId", "501"}, {"customerId", ""}, {"priceGradeId", ""}, {"warehouseId", ""}},
         "",
         1},
        {"sku info",
         [&](auto& api) {
             // From each line the sku id and unit id reach the body, the unit id under the name
             // goodUnitId: the first line becomes {"skuId":9001,"goodUnitId":30}.
             return erpGoodsCount(await(crmAppSkuInfo(api, SkuInfoVo::fromLines(30418, lines))));
         },
         "POST",
         "/api/base/goods/crmAppSkuInfo",
         {},
         R"({"customerId":30418,"skuUnitList":[{"skuId":9001,"goodUnitId":30},{"skuId":9002,"goodUnitId":31}]})",
         2},
        {"sku info of no lines",
         [](auto& api) { return erpGoodsCount(await(crmAppSkuInfo(api, SkuInfoVo::fromLines(7, {})))); },
         "POST",
         "/api/base/goods/crmAppSkuInfo",
         {},
         R"({"customerId":7,"skuUnitList":[]})",
         2},
        {"goods stock",
         [](auto& api) {
             // The values in a triple are sku, unit and warehouse, in that order. All three are
             // plain numbers here, so a swap would show up only in the body text.
             return erpGoodsCount(await(getGoodsStock(api, {{9001, 30, 101}, {9002, 31, 102}})));
         },
         "POST",
         "/api/inventory/goodStock/getGoodsStock",
         {},
         R"({"req":[{"goodSpecificsInfoId":9001,"multiUnitInfoId":30,"warehouseId":101},{"goodSpecificsInfoId":9002,"multiUnitInfoId":31,"warehouseId":102}]})",
         -2},
        {"units",
         [](auto& api) { return erpGoodsCount(await(unitRecord(api, 2, 20, "doz"))); },
         "POST",
         "/api/base/unit/record",
         {},
         R"({"page":2,"size":20,"query":"doz","state":true})",
         3},
        {"all categories",
         [](auto& api) { return erpGoodsCount(await(categoryRecord(api, 1, kErpLoadAllSize, ""))); },
         "POST",
         "/api/base/category/record",
         {},
         R"({"page":1,"size":999999999,"query":"","state":true})",
         2},
        {"attribute values",
         [](auto& api) { return erpGoodsCount(await(attributeRecord(api, 12))); },
         "POST",
         "/api/base/attribute/record",
         {},
         R"({"page":1,"size":30,"name":[],"data":[],"state":true,"attributeGroupId":12})",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps the requests it has received, so they are cleared for each row;
        // otherwise onlyRequest below would also find those of earlier rows.
        server.clearRequests();
        const long records = c.run(*api);
        if (c.records >= 0)
            EXPECT_EQ(records, c.records);
        else
            EXPECT_GT(records, 0);
        const auto request = onlyRequest();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.query, c.query);
        // Compared as text, not as parsed JSON, so key order, spacing and explicit nulls are all
        // part of what is checked.
        EXPECT_EQ(request.body, c.body);
    }
}

TEST_F(ErpGoodsApiTest, AnswersArriveAsTheirRecords) {
    const auto tree = await(crmAppCategoryTree(*api));
    // A success may still carry no value, so both conditions must hold before the double
    // dereference below.
    ASSERT_TRUE(tree.isRight() && tree.right());
    EXPECT_EQ(*(*tree.right())[0].name, "Flour");
    ASSERT_TRUE((*tree.right())[0].sub.has_value());
    // The second child of the first root, which shows that nested categories are converted along
    // with their parents.
    EXPECT_EQ(*(*tree.right())[0].sub->at(1).id, 212);

    const auto batches = await(getWarehouseBatchList(*api, 9001, 501, 101));
    ASSERT_TRUE(batches.isRight() && batches.right());
    EXPECT_EQ(batches.right()->total, 2);
    // The quantity keeps its fraction: 48.5 must not arrive rounded to a whole number.
    EXPECT_EQ(batches.right()->dataOrEmpty()[0].nums, QuantityElement::from("48.5"));

    const auto warehouse = await(getDefaultWarehouse(*api));
    ASSERT_TRUE(warehouse.isRight() && warehouse.right());
    EXPECT_EQ(warehouse.right()->defaultWhId, 101);
}

// The seed answers with its values under "records" and its counts as texts, as some servers do.
TEST_F(ErpGoodsApiTest, TheAttributeValuePageArrivesWithItsUsableValues) {
    const auto page = await(attributeRecord(*api, 12));
    ASSERT_TRUE(page.isRight() && page.right());
    // The total is the server's own count, read from a text. It stays at 6 although only three
    // values are usable, so it cannot serve as the length of the list.
    EXPECT_EQ(page.right()->total, 6);
    EXPECT_EQ(page.right()->size, 6);  // none sent: the number of items
    EXPECT_EQ(page.right()->current, 1);
    EXPECT_EQ(page.right()->pages, 1);
    EXPECT_EQ(page.right()->dataOrEmpty(), (List<GoodsAttributeReferenceValueEntity>{
                                               {{.id = 301, .name = "Red"}},
                                               {{.id = 302, .name = "Blue"}},
                                               {{.id = 303, .name = "Green"}},
                                           }));

    // a bare list is the page's values; any other shape lists none
    server.addFault({.path = "/api/base/attribute/record",
                     .body = R"({"code":"1","message":"","info":[{"id":7,"name":"Teal"},{"id":8}]})",
                     .times = 1});
    // The value with id 8 has no name and is dropped, which leaves Teal alone. One unusable value
    // does not fail the page.
    const auto bare = await(attributeRecord(*api, 12));
    ASSERT_TRUE(bare.isRight() && bare.right());
    EXPECT_EQ(bare.right()->dataOrEmpty(),
              (List<GoodsAttributeReferenceValueEntity>{{{.id = 7, .name = "Teal"}}}));
    // A text where the page belongs gives a success with an empty list. This is more lenient than
    // the category tree, where a payload of the wrong shape is a failure.
    server.addFault(
        {.path = "/api/base/attribute/record", .body = R"({"code":"1","message":"","info":"none"})"});
    const auto other = await(attributeRecord(*api, 12));
    ASSERT_TRUE(other.isRight() && other.right());
    EXPECT_TRUE(other.right()->dataOrEmpty().empty());
}

TEST_F(ErpGoodsApiTest, FailuresComeBackAsLeftsWithTheirCodes) {
    struct Case {
        const char* name;
        devserver::Fault fault;
        const char* code;
    };
    const char* path = "/api/base/unit/record";
    // An HTTP status becomes the code as text, and a business code is passed on from the body.
    // Failures with no code of their own get one from the request layer: a time-out counts as no
    // network, while a dropped connection and a record that cannot be converted share the default
    // code.
    const Case cases[] = {
        {"HTTP 500", {.path = path, .status = 500}, "500"},
        {"business code",
         {.path = path, .body = R"({"code":"40001","message":"no rights","info":null})"},
         "40001"},
        // cut off in the middle of the answer: the request layer's "any other failure"
        {"dropped connection", {.path = path, .drop = true}, zq_http_kit::kDefaultErrorCode},
        {"time-out", {.path = path, .delayMs = 1500}, zq_http_kit::kNoNetworkCode},
        {"a page record that is no map",
         {.path = path, .body = R"({"code":"1","message":"","info":{"total":1,"data":[7]}})"},
         zq_http_kit::kDefaultErrorCode},
    };
    // The limit has to be below the 1500 ms delay of the time-out row, or that row would receive
    // its answer and succeed.
    makeApi(std::chrono::milliseconds(500));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the fault of the row before, which could otherwise answer this row's request.
        server.clearFaults();
        server.addFault(c.fault);
        const auto result = await(unitRecord(*api, 1, 20, ""));
        // An assertion, because reading left() makes sense only for a failure. It ends the whole
        // test, so later rows do not run once one row succeeds.
        ASSERT_TRUE(result.isLeft());
        EXPECT_EQ(result.left().code, c.code);
    }
}

TEST_F(ErpGoodsApiTest, ListAndRecordPayloadsThatDoNotConvertFailAndNullIsAnEmptySuccess) {
    struct Case {
        const char* name;
        const char* info;
        bool fails;
    };
    // A single bad element fails the whole list; the good category before it is not returned on
    // its own. A null payload is no conversion error, so it counts as a success without a value.
    const Case cases[] = {
        {"null payload", "null", false},
        {"a list element that is no map", R"([{"id":1,"pid":0,"name":"A"},3])", true},
        {"a list element whose sub-categories are no list", R"([{"id":1,"pid":0,"name":"A","sub":"x"}])",
         true},
        {"a map where the list belongs", R"({"id":1})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        // The row's payload is pasted into a success envelope, so the request itself succeeds and
        // only the conversion can fail. With "null" the body ends in "info":null}.
        server.addFault({.path = "/api/base/goods/crmAppCategoryTree",
                         .body = std::string(R"({"code":"1","message":"","info":)") + c.info + "}"});
        const auto result = await(crmAppCategoryTree(*api));
        ASSERT_EQ(result.isLeft(), c.fails);
        if (c.fails)
            EXPECT_EQ(result.left().code, zq_http_kit::kDefaultErrorCode);
        else
            EXPECT_FALSE(result.right().has_value());
    }
    // a record payload that converts to nothing fails the request rather than answering nothing
    server.clearFaults();
    // The payload is a list where one record is expected, so there is no map to read a warehouse
    // from.
    server.addFault(
        {.path = "/api/user/user/getDefaultWarehouse", .body = R"({"code":"1","message":"","info":[1]})"});
    const auto warehouse = await(getDefaultWarehouse(*api));
    ASSERT_TRUE(warehouse.isLeft());
    EXPECT_EQ(warehouse.left().code, zq_http_kit::kDefaultErrorCode);
}

TEST_F(ErpGoodsApiTest, GoodsPageIsCancelledByItsCallersTokenAndRunsWithItsOwnOtherwise) {
    // The held request stays unanswered until releaseHeld, so it cannot finish before the cancel
    // arrives.
    server.addFault({.path = "/api/base/goods/crmAppGoodsPage", .hold = true});
    auto token = std::make_shared<zq_http_kit::APIDisposeBag>();
    // cancelled once the server holds the request: the cancel meets it on its way
    QTimer canceller;
    // Timers fire only while events are processed, so this runs during the await below. The lambda
    // refers to local variables, which outlive it because the timer is itself a local of this
    // test.
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        // Waits for the next tick until the server has the request. Cancelling sooner would test a
        // request that had not yet been sent.
        if (server.heldRequests() == 0) return;
        // Stopped before the cancel, so the token is cancelled once.
        canceller.stop();
        token->cancel();
    });
    canceller.start(5);
    const auto cancelled = await(crmAppGoodsPage(*api, GoodsListVoEntity{}, token));
    ASSERT_TRUE(cancelled.isLeft());
    EXPECT_EQ(cancelled.left().code, zq_http_kit::kCancelledCode);
    // Lets the server finish with the cancelled request before the next one is made.
    server.releaseHeld();

    // Without this the hold would apply to the second request too, and its await would have
    // nothing to wake it.
    server.clearFaults();
    // With no token passed, the request must run to its end, unaffected by the token cancelled
    // above, and bring the three seed records.
    const auto own = await(crmAppGoodsPage(*api, GoodsListVoEntity{}));
    ASSERT_TRUE(own.isRight());
    EXPECT_EQ(erpGoodsCount(own), 3);
}

}  // namespace
}  // namespace erp_module::test
