// The POS endpoints against the dev server: what each sends and what its answer becomes.
#include "pos_module/src/api/pos_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/member_redeem_record_entity.h"
#include "data_module/src/entity/member_summary_entity.h"
#include "data_module/src/entity/offline_package_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "data_module/src/entity/pos_statistics_entity.h"
#include "data_module/src/entity/promotion_entity.h"
#include "data_module/src/entity/stock_entity.h"
#include "pos_module/src/api/vo/goods_stock_vo.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/api/vo/product_page_vo.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

namespace pos_module {
namespace {

using pavu_test::await;
using ApiJson = nlohmann::ordered_json;

// One operation: how to call it, what must reach the server, and whether its answer carried a value.
struct PosEndpointCase {
    // Goes into SCOPED_TRACE, so a failure inside the loops names its row. The path could not do
    // that: the two createOfflineSyncTask rows share one.
    const char* name;
    // Also false when a value came but a field differs from what the helper expects, so one bool
    // covers both the conversion and its content.
    std::function<QCoro::Task<bool>(zq_http_kit::ApiService&)> call;  // true: Right with a value
    const char* method;
    const char* path;
    const char* body;  // the exact body for POST; empty for GET
    // Compared for GET rows only. A row that leaves it out holds an empty map, so its request must
    // carry no query at all.
    std::map<std::string, std::string> query;
};

// Keeps two outcomes apart: a Left is recorded as a test failure with its text, while a Right
// without a value just answers false. The null-info test depends on this. The helpers put this
// call first in their && chains, so r.right() is dereferenced only once a value is known to be
// there.
template <class T>
bool posApiHasValue(const PosApiResult<T>& result) {
    if (result.isLeft()) ADD_FAILURE() << result.left().toString();
    return result.isRight() && result.right().has_value();
}

// Asks for two goods and expects one price back, for 3301, so the answer need not be as long as
// the id list. The vector is a local of this coroutine and lives until the awaited call has ended,
// however the call takes it.
QCoro::Task<bool> callBasicPrices(zq_http_kit::ApiService& api) {
    std::vector<int64_t> goodsIds{3301, 3302};
    auto r = co_await listBasicPriceInfo(api, goodsIds, 311);
    co_return posApiHasValue(r) && r.right()->size() == 1 && r.right()->front().goodsId == 3301;
}
// Only storeId is set here. The page 1, size 500 and pageType 1 in the table's body therefore have
// to come from the defaults behind this call.
QCoro::Task<bool> callProductStock(zq_http_kit::ApiService& api) {
    ProductStockVo query;
    query.storeId = 311;
    auto r = co_await listProductStock(api, query);
    co_return posApiHasValue(r) && r.right()->data.size() == 2 && r.right()->total == 2;
}
// Page 2 differs from the default of 1, which shows that a page set by the caller reaches the
// body.
QCoro::Task<bool> callSalesVolume(zq_http_kit::ApiService& api) {
    ProductSalesVolumeVo query;
    query.page = 2;
    query.storeId = 311;
    auto r = co_await listProductSalesVolume(api, query);
    co_return posApiHasValue(r) && r.right()->data.size() == 1 && r.right()->data[0].goodsId == 3301;
}
QCoro::Task<bool> callRunningActivity(zq_http_kit::ApiService& api) {
    auto r = co_await runningActivityMainGoods(api, 311);
    co_return posApiHasValue(r) && r.right()->serverTime == "2024-03-05 09:00:00";
}
// showAllWarehouse is left alone here and must still be sent as false, not left out.
QCoro::Task<bool> callStockList(zq_http_kit::ApiService& api) {
    GoodsStockVo query;
    query.goodsId = 3301;
    query.goodSpecificsInfoId = 8801;
    auto r = co_await getPosInvGoodsStockList(api, query);
    co_return posApiHasValue(r) && r.right()->size() == 1 && r.right()->front().warehouseId == 902;
}
// The arguments run goods, sku, store, unit, while the body starts with storeId; distinct numbers
// make a swapped pair visible. The missing unit must go out as "unitId":null.
QCoro::Task<bool> callPromotion(zq_http_kit::ApiService& api) {
    auto r = co_await storeGoodsPromotion(api, 3301, 8801, 311, std::nullopt);
    co_return posApiHasValue(r) && !r.right()->empty();
}
// The mirror of callPromotion: here the sku is missing and the unit is 12, so between them the two
// rows see both optional ids as a number and as null.
QCoro::Task<bool> callPromotionV1(zq_http_kit::ApiService& api) {
    auto r = co_await storeGoodsPromotionV1(api, 3301, std::nullopt, 311, 12);
    co_return posApiHasValue(r) && !r.right()->empty();
}
// Balances are compared as text, so "120.50" must keep its last zero; a trip through a
// floating-point number could lose it.
QCoro::Task<bool> callMemberPoints(zq_http_kit::ApiService& api) {
    std::vector<int64_t> memberIds{4401};
    auto r = co_await batchGetByPosMemberIds(api, memberIds);
    co_return posApiHasValue(r) && r.right()->front().balanceDue == "120.50";
}
QCoro::Task<bool> callNewMemberRule(zq_http_kit::ApiService& api) {
    auto r = co_await getNewMemberRule(api);
    co_return posApiHasValue(r) && r.right()->ruleId == 31;
}
// Here the info is a bare string, not an object. Its date and time are joined by a T, whereas
// callRunningActivity expects a space between them: the two time texts do not share a format.
QCoro::Task<bool> callServerTime(zq_http_kit::ApiService& api) {
    auto r = co_await getServerTime(api);
    co_return posApiHasValue(r) && *r.right() == "2024-03-05T09:00:00";
}
// Passes the member and page 1 only; the size of 20 in the expected body is supplied by the call
// itself.
QCoro::Task<bool> callPointHistory(zq_http_kit::ApiService& api) {
    auto r = co_await pointTransactionPage(api, 4401, 1);
    co_return posApiHasValue(r) && r.right()->data.front().memberName == "Amina";
}
// Retailer ids travel as strings, "311" and not 311. The filters that are not set here must still
// appear in the body, each as null.
QCoro::Task<bool> callOrderRecord(zq_http_kit::ApiService& api) {
    OrderListVo query;
    query.page = 1;
    query.retailerIdList = std::vector<std::string>{"311"};
    auto r = co_await orderRecord(api, query);
    co_return posApiHasValue(r) && r.right()->data.size() == 3;
}
// The last argument is empty and, unlike the unit in callPromotion, leaves no key in the expected
// body. The remaining amount fits the balance the other helpers see: 120.50 - 100.00 = 20.50.
QCoro::Task<bool> callSettleBalance(zq_http_kit::ApiService& api) {
    auto r = co_await batchSettleBalanceDue(api, "100.00", 4401, "CASH", 1, std::nullopt);
    co_return posApiHasValue(r) && r.right()->remainingAmount == "20.50";
}
// Runs after callSettleBalance in the table and still expects the full 120.50, so the dev server's
// settlement does not lower the balance it reports.
QCoro::Task<bool> callBalanceSummary(zq_http_kit::ApiService& api) {
    auto r = co_await memberBalanceDueSummary(api, 4401);
    co_return posApiHasValue(r) && r.right()->totalBalanceDue == "120.50";
}
QCoro::Task<bool> callQueryPackage(zq_http_kit::ApiService& api) {
    auto r = co_await queryOfflineSyncTaskByPackageId(api, "PK-77");
    co_return posApiHasValue(r) && r.right()->downloadUrl == "http://127.0.0.1/offline/PK-77.zip";
}
// The first flag is false, so dbType holds "store" alone; the second becomes forceRefresh. Only
// the start of the package id is compared, as its tail is not fixed here. A missing id turns into
// an empty string and answers false.
QCoro::Task<bool> callCreateStoreTask(zq_http_kit::ApiService& api) {
    auto r = co_await createOfflineSyncTask(api, false, true, 311);
    co_return posApiHasValue(r) && r.right()->packageId.value_or("").starts_with("PK-311-");
}
// The first flag adds "enterprise" after "store" in dbType. With the second flag false,
// forceRefresh is sent as false, so the two rows cover both values of each flag.
QCoro::Task<bool> callCreateFullTask(zq_http_kit::ApiService& api) {
    auto r = co_await createOfflineSyncTask(api, true, false, 311);
    co_return posApiHasValue(r);
}

// One table for two tests, built on the first call and handed out by reference. Bodies are
// compared as text, so a new row must list its keys in the order they are sent, without spaces.
// The databaseVersion of 12 is passed by neither helper; it has to change here when the sent
// version does.
const std::vector<PosEndpointCase>& posEndpointCases() {
    static const std::vector<PosEndpointCase> cases = {
        {"listBasicPriceInfo", callBasicPrices, "POST", "/api/base/storeGoods/listBasicPriceInfo",
         R"({"storeId":311,"goodsIds":[3301,3302]})"},
        {"listProductStock", callProductStock, "POST", "/api/inventory/posStock/listProductStock",
         R"({"page":1,"size":500,"pageType":1,"storeId":311})"},
        {"listProductSalesVolume", callSalesVolume, "POST", "/api/base/storeGoods/listProductSalesVolume",
         R"({"page":2,"size":500,"pageType":1,"storeId":311})"},
        {"runningActivityMainGoods", callRunningActivity, "POST",
         "/api/base/storeGoods/runningActivityMainGoodsRecordV3", R"({"storeId":311})"},
        {"getPosInvGoodsStockList", callStockList, "POST", "/api/pos/posPull/getPosInvGoodsStockList",
         R"({"goodsId":3301,"goodSpecificsInfoId":8801,"showAllWarehouse":false})"},
        {"storeGoodsPromotion", callPromotion, "POST", "/api/base/storeGoods/promotion",
         R"({"storeId":311,"goodsId":3301,"skuId":8801,"unitId":null})"},
        {"storeGoodsPromotionV1", callPromotionV1, "POST", "/api/base/storeGoods/promotionV1",
         R"({"storeId":311,"goodsId":3301,"skuId":null,"unitId":12})"},
        {"batchGetByPosMemberIds", callMemberPoints, "POST", "/api/user/pointAccount/batchGetByPosMemberIds",
         R"({"memberIds":[4401]})"},
        {"getNewMemberRule", callNewMemberRule, "GET", "/api/user/pointRule/getNewMemberRule", ""},
        {"getServerTime", callServerTime, "GET", "/api/pos/posPull/serverTime", ""},
        {"pointTransactionPage", callPointHistory, "POST", "/api/user/pointAccount/transactionPage",
         R"({"memberId":4401,"page":1,"size":20})"},
        {"orderRecord", callOrderRecord, "POST", "/api/pos/posOrder/order/record",
         R"({"page":1,"size":20,"refundStatusList":null,"numberList":null,"subNumberList":null,)"
         R"("customerIdList":null,"customerNameList":null,"retailerIdList":["311"],"startTime":null,)"
         R"("endTime":null,"orderType":null})"},
        {"batchSettleBalanceDue", callSettleBalance, "POST",
         "/api/business/posSaleOrder/batchSettleBalanceDue",
         R"({"memberId":4401,"paymentTypeId":1,"amount":"100.00","paymentIdentifier":"CASH"})"},
        {"memberBalanceDueSummary",
         callBalanceSummary,
         "GET",
         "/api/business/posSaleOrder/memberBalanceDueSummary",
         "",
         {{"memberId", "4401"}}},
        {"queryOfflineSyncTaskByPackageId", callQueryPackage, "POST",
         "/api/pos/posOfflineSyncTask/queryByPackageId", R"({"packageId":"PK-77"})"},
        {"createOfflineSyncTask store", callCreateStoreTask, "POST", "/api/pos/posOfflineSyncTask/createTask",
         R"({"storeId":311,"dbType":["store"],"databaseVersion":12,"forceRefresh":true})"},
        {"createOfflineSyncTask enterprise", callCreateFullTask, "POST",
         "/api/pos/posOfflineSyncTask/createTask",
         R"({"storeId":311,"dbType":["store","enterprise"],"databaseVersion":12,"forceRefresh":false})"},
    };
    return cases;
}

class PosApiTest : public ::testing::Test {
protected:
    // If the ASSERT fails, GoogleTest skips the test body but still runs TearDown, where resetting
    // an empty api does nothing. The base URL is read only after start() has given a port.
    void SetUp() override {
        data_module::initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        // With an empty interceptor list nothing adds to the requests, so the server records just
        // what the endpoint functions send.
        api = std::make_unique<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }
    void TearDown() override {
        api.reset();  // its idle connection would hold stop() up
        server.stop();
    }

    // Declared before api, so that on destruction too the client goes first and the server after
    // it.
    devserver::DevServer server;
    std::unique_ptr<zq_http_kit::ApiService> api;
};

TEST_F(PosApiTest, EveryEndpointSendsItsRequestAndConvertsTheAnswer) {
    for (const auto& c : posEndpointCases()) {
        SCOPED_TRACE(c.name);
        // Leaves only this row's traffic in the record, which is what lets the size check below
        // catch a second or repeated request.
        server.clearRequests();
        EXPECT_TRUE(await(c.call(*api)));
        const auto requests = server.requests();
        // Fatal, because requests[0] is read next; a failure here also ends the loop, and later
        // rows are not tried.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, c.method);
        EXPECT_EQ(requests[0].path, c.path);
        // method is a const char*, so it is wrapped to compare the text and not the pointer.
        // Parsing and dumping the body drops white space, leaving differences in keys, order and
        // values.
        if (std::string(c.method) == "POST") {
            // parsed in order: the key order of the body is part of what is checked
            EXPECT_EQ(ApiJson::parse(requests[0].body).dump(), c.body);
        } else {
            EXPECT_EQ(requests[0].query, c.query);
        }
    }
}

TEST_F(PosApiTest, ANullInfoIsRightWithoutAValue) {
    for (const auto& c : posEndpointCases()) {
        SCOPED_TRACE(c.name);
        // Removes the previous row's fault. The two createTask rows use the same path, so an old
        // fault could otherwise answer for the new one.
        server.clearFaults();
        server.addFault({.path = c.path, .body = R"({"code":"1","message":"ok","info":null})"});
        // the call helpers want a value: with none they answer false, and a Left would fail the test
        EXPECT_FALSE(await(c.call(*api)));
    }
}

TEST_F(PosApiTest, BusinessErrorsAndHttpFailuresAreLeft) {
    // The code is other than "1", the one the successful answers here carry, and it must survive
    // into the Left so that callers can tell refusals apart.
    const auto business = R"({"code":"500100","message":"Store closed","info":null})";
    server.addFault({.path = "/api/pos/posPull/serverTime", .body = business});
    auto refused = await(getServerTime(*api));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().code, "500100");

    server.clearFaults();
    // The body is not JSON either, so the failure must come out as a Left and not as a parse error
    // that escapes the call.
    server.addFault({.path = "/api/base/storeGoods/promotion", .status = 502, .body = "bad gateway"});
    EXPECT_TRUE(await(storeGoodsPromotion(*api, 3301, 8801, 311, 12)).isLeft());

    server.clearFaults();
    // The request must end as a Left, not leave await waiting for an answer.
    server.addFault({.path = "/api/pos/posOrder/order/record", .drop = true});
    EXPECT_TRUE(await(orderRecord(*api, OrderListVo{})).isLeft());

    // a page whose records do not read fails the request instead of answering part of it
    server.clearFaults();
    // The envelope reports success and total agrees with the one record; only the 42, where an
    // order object belongs, makes this fail.
    server.addFault({.path = "/api/pos/posOrder/order/record",
                     .body = R"({"code":"1","message":"ok","info":{"total":1,"data":[42]}})"});
    EXPECT_TRUE(await(orderRecord(*api, OrderListVo{})).isLeft());
}

TEST_F(PosApiTest, TheOrderListIsCancelledThroughItsBag) {
    // Keeps the request in flight. Without the hold the answer could arrive before cancel() and
    // there would be nothing left to cancel.
    server.addFault({.path = "/api/pos/posOrder/order/record", .hold = true});
    auto bag = std::make_shared<zq_http_kit::APIDisposeBag>();
    std::optional<PosApiResult<data_module::PageEntity<data_module::OrderEntity>>> result;
    bool done = false;
    // The captures live in the lambda object, not in the coroutine frame, so the lambda must stay
    // a named local until the coroutine is done. Calling it as a temporary would leave the
    // references dangling after the first suspension.
    auto run = [&]() -> QCoro::Task<> {
        auto request = orderRecord(*api, OrderListVo{}, bag);
        result.emplace(co_await std::move(request));
        done = true;
    };
    // A QCoro task starts running when it is called, so the request goes out without anyone
    // awaiting the task. That leaves the test free to cancel in the middle.
    auto task = run();
    // One budget of ten seconds for both waits, as the timer is not restarted; a hang becomes a
    // failed ASSERT.
    QElapsedTimer guard;
    guard.start();
    while (server.heldRequests() == 0 && guard.elapsed() < 10000) pavu_test::awaitEvents();
    ASSERT_EQ(server.heldRequests(), 1);
    bag->cancel();
    while (!done && guard.elapsed() < 10000) pavu_test::awaitEvents();
    ASSERT_TRUE(done);
    ASSERT_TRUE(result && result->isLeft());
    // The code separates a cancellation from the other Lefts, such as a dropped connection.
    EXPECT_EQ(result->left().code, zq_http_kit::kCancelledCode);
    // Released only after the result was checked, so the Left cannot have come from an answer of
    // the server.
    server.releaseHeld();

    // a bag of its own when none is given: nothing else cancels it
    server.clearFaults();
    // The same ApiService is used again, so cancelling one request must not spoil later ones.
    EXPECT_TRUE(await(orderRecord(*api, OrderListVo{})).isRight());
    // an already cancelled bag ends the request at once
    server.clearRequests();
    // The bag stays cancelled after use. The empty record shows that the request never reached the
    // server, not merely that its answer was ignored.
    EXPECT_TRUE(await(orderRecord(*api, OrderListVo{}, bag)).isLeft());
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace pos_module
