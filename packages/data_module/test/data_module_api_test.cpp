/*
 * Calls the endpoint functions of the data module against a dev server that each test starts for
 * itself, and checks both what was sent and how the answer comes back. A call yields either a
 * right side with the converted entity or a left side with an error, so the tests look at the side
 * before they read it. The expected answers are read from the seed files. The server keeps its
 * request log and its faults until they are cleared, so tests that make several calls clear one or
 * both in between.
 */
#include "data_module/src/api/data_module_api.h"
#include "data_module/src/api/account_api.h"

#include "data_module/generated/json/json_convert.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace data_module {
namespace {

using pavu_test::await;
using zq_http_kit::Json;

// The goods and coupon paths serve twice: to check where a request went and to aim a fault at that
// endpoint.
constexpr const char* kGoodsPagePath = "/api/base/storeGoods/pointMallGoodPage";
constexpr const char* kCouponPagePath = "/api/user/posMember/coupon/page";
constexpr const char* kInventoryPagePath = "/api/inventory/posStock/posPcRecordDetailPage";

// Reads the file anew at each call, so a test may alter its copy without changing what a later
// call returns. A missing file ends in a parse exception, not in an empty value.
Json devSeed(const char* file) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    return Json::parse(in);
}

// The envelope of a successful answer, whose code is the text "1" and not a number. A null Json
// gives "info":null, which the malformed page test uses.
std::string answerWith(const Json& info) {
    return Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

class DataModuleApiTest : public ::testing::Test {
protected:
    // The server starts before its base URL is read. A fatal failure here keeps the test body from
    // running.
    void SetUp() override {
        initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        // No interceptors are passed, so the bodies and queries the server logs are what the
        // endpoint functions built.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }

    // The body of the only request the server saw, with its method and path checked.
    Json onlyBody(const char* method, const char* path) {
        // Expects exactly one request since the last clearRequests(), so a test with several calls
        // must clear the log after each check. The checks are EXPECT because ASSERT cannot be used
        // in a function that returns a value; the empty log therefore needs its own return before
        // index 0 is read. A request without a body comes back as null.
        const auto requests = server.requests();
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty()) return Json();
        EXPECT_EQ(requests[0].method, method);
        EXPECT_EQ(requests[0].path, path);
        return requests[0].body.empty() ? Json() : Json::parse(requests[0].body);
    }

    // Declared before the client and so destroyed after it: the fixture lets go of its client
    // while the server still exists.
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
};

TEST_F(DataModuleApiTest, RecordsAndListsArriveAsTheirEntities) {
    const auto config = await(getBusinessConfig(*api));
    // The streamed text is evaluated only when the assertion fails, so left() is not read from a
    // result that is right.
    ASSERT_TRUE(config.isRight()) << config.left().toString();
    ASSERT_TRUE(config.right());
    // Converting the entity back must give the whole seed, so a key lost or altered on the way in
    // shows up here.
    EXPECT_EQ(config.right()->toJson(), devSeed("business_config.json"));
    EXPECT_TRUE(onlyBody("GET", "/api/pos/posPull/getBusinessConfig").is_null());
    server.clearRequests();

    const auto devices = await(posDeviceMappingList(*api));
    ASSERT_TRUE(devices.isRight()) << devices.left().toString();
    ASSERT_TRUE(devices.right());
    EXPECT_EQ(devices.right()->size(), devSeed("pos_device_mapping_list.json").size());
    EXPECT_TRUE(onlyBody("GET", "/api/user/posDeviceMapping/list").is_null());
    server.clearRequests();

    const auto user = await(posInfo(*api));
    ASSERT_TRUE(user.isRight()) << user.left().toString();
    ASSERT_TRUE(user.right() && user.right()->user);
    EXPECT_EQ(user.right()->user->username, "cashier01");
    ASSERT_TRUE(user.right()->permissions);
    EXPECT_NE(
        std::find(user.right()->permissions->begin(), user.right()->permissions->end(), "posCashier_see"),
        user.right()->permissions->end());
    EXPECT_TRUE(onlyBody("GET", "/api/user/user/posInfo").is_null());
}

TEST_F(DataModuleApiTest, PrintConfigsAskByModuleAndAnswerInfoUnchanged) {
    struct Case {
        const char* module;
        // Both functions share this signature, so one loop can ask either and compare it with its
        // own seed.
        std::function<QCoro::Task<zq_http_kit::ApiResult<Json>>(zq_http_kit::ApiService&)> ask;
        const char* seed;
    };
    const Case cases[] = {
        {"sale_order_invoice", &saleOrderInvoicePrintConfig, "print_config_sale_receipt.json"},
        {"sale_order_return_invoice", &saleOrderReturnInvoicePrintConfig,
         "print_config_refund_receipt.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        server.clearRequests();
        const auto config = await(c.ask(*api));
        ASSERT_TRUE(config.isRight()) << config.left().toString();
        ASSERT_TRUE(config.right());
        EXPECT_EQ(*config.right(), devSeed(c.seed));
        // The template stays a text inside the record; it is not parsed into nested JSON.
        EXPECT_TRUE(config.right()->at("templateValue").is_string());
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].path, "/api/base/printConfig/getConfigByType");
        // The module and the type travel in the query. Comparing maps ignores the order of the
        // parameters but refuses an extra one.
        EXPECT_EQ(requests[0].query,
                  (std::map<std::string, std::string>{{"module", c.module}, {"type", "2"}}));
    }
}

TEST_F(DataModuleApiTest, TheAccountSnapshotComesBackAsTheWholeBody) {
    const auto snapshot = await(getUserAllComPermissionDataWithCache(api, 12, true));
    ASSERT_TRUE(snapshot.isRight()) << snapshot.left().toString();
    ASSERT_TRUE(snapshot.right());
    EXPECT_EQ(*snapshot.right(), devSeed("user_all_com_permission.json"));
    // Comparing dumped text also fixes the order of the keys and the kinds of the values, here a
    // number and a boolean.
    EXPECT_EQ(onlyBody("POST", "/api/user/user/getUserAllComPermissionDataWithCache").dump(),
              R"({"versionCode":12,"forceRefresh":true})");
}

TEST_F(DataModuleApiTest, InventoryMovementsSendTheReportBodyAndAnswerAPage) {
    // The single goodStockId 5501 goes out as the one-element list goodStockIdList, [5501].
    const InventoryReportDetailVo query{.goodsId = 3301, .page = 1, .size = 20, .goodStockId = 5501};
    const auto page = await(posPcRecordDetailPage(*api, query));
    ASSERT_TRUE(page.isRight()) << page.left().toString();
    ASSERT_TRUE(page.right());
    EXPECT_EQ(page.right()->total, 3);
    ASSERT_EQ(page.right()->data.size(), 3u);
    EXPECT_EQ(page.right()->data[0].documentNo, "PS2403050007");
    EXPECT_EQ(onlyBody("POST", kInventoryPagePath).dump(),
              R"({"goodsId":3301,"goodStockIdList":[5501],"page":1,"size":20})");
}

TEST_F(DataModuleApiTest, PointMallGoodsLeaveOutTheKeysThatAreNone) {
    struct Case {
        const char* what;
        std::optional<std::string> keyword;
        std::optional<int64_t> spuId;
        const char* body;
    };
    // An absent optional leaves its key out, while an empty text is a value and is sent as
    // "keyword":"". The page, size and store are passed as 1, 10, 7, but the body names the store
    // first.
    const Case cases[] = {
        {"no keyword or SPU", std::nullopt, std::nullopt, R"({"storeId":7,"page":1,"size":10})"},
        {"a scanned SPU", std::nullopt, 3000, R"({"storeId":7,"page":1,"size":10,"spuId":3000})"},
        {"an empty keyword is still sent", "", std::nullopt,
         R"({"storeId":7,"page":1,"size":10,"keyword":""})"},
        {"both", "tea", 3000, R"({"storeId":7,"page":1,"size":10,"keyword":"tea","spuId":3000})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearRequests();
        const auto page = await(pointMallGoodPage(*api, 1, 10, 7, c.keyword, c.spuId));
        ASSERT_TRUE(page.isRight()) << page.left().toString();
        ASSERT_TRUE(page.right());
        // The answer is expected to be the same two goods in each case, so only the body tells the
        // cases apart.
        ASSERT_EQ(page.right()->data.size(), 2u);
        EXPECT_EQ(page.right()->data[0].spuData->goodsId, 3000);
        EXPECT_EQ(onlyBody("POST", kGoodsPagePath).dump(), c.body);
    }
}

TEST_F(DataModuleApiTest, MemberCouponsAlwaysAskForTwentyRecords) {
    const auto page = await(memberCouponPage(*api, 4411, 2));
    ASSERT_TRUE(page.isRight()) << page.left().toString();
    ASSERT_TRUE(page.right());
    EXPECT_EQ(page.right()->current, 2);
    ASSERT_EQ(page.right()->data.size(), 1u);
    EXPECT_EQ(page.right()->data[0].couponId, 31);
    // The caller passes the member and the page only; the size of 20 is added by the function.
    EXPECT_EQ(onlyBody("POST", kCouponPagePath).dump(), R"({"memberId":4411,"page":2,"size":20})");
}

// A coupon date that does not convert leaves that date empty; the page keeps every coupon.
TEST_F(DataModuleApiTest, AMemberCouponWithAnUnreadableDateKeepsItsPlaceInThePage) {
    Json seed = devSeed("member_coupon_page.json");
    // The second coupon is a copy that differs in its id and its end date alone, so what differs
    // after conversion comes from that date. Its start date must still arrive.
    Json second = seed["data"][0];
    second["couponId"] = 32;
    second["validEndTime"] = "31/05/2024";
    seed["data"].push_back(second);
    const Json envelope{{"code", "1"}, {"message", ""}, {"info", seed}};
    server.addFault({.path = kCouponPagePath, .body = envelope.dump()});
    const auto page = await(memberCouponPage(*api, 4411, 2));
    ASSERT_TRUE(page.isRight()) << page.left().toString();
    ASSERT_TRUE(page.right());
    ASSERT_EQ(page.right()->data.size(), 2u);
    EXPECT_TRUE(page.right()->data[0].validEndTime);
    EXPECT_EQ(page.right()->data[1].couponId, 32);
    EXPECT_FALSE(page.right()->data[1].validEndTime);
    EXPECT_TRUE(page.right()->data[1].validStartTime);
}

// A page that does not read is the request's failure, never a part of the page.
TEST_F(DataModuleApiTest, AMalformedPageIsAFailedRequest) {
    Json textCount = devSeed("point_mall_good_page.json");
    textCount["total"] = "2";
    Json dataMap = devSeed("point_mall_good_page.json");
    // The list is replaced by its own first record, a map where a list is due.
    dataMap["data"] = dataMap["data"][0];
    Json badRecord = devSeed("point_mall_good_page.json");
    // Only the second of the two records is damaged, and the page as a whole must still fail.
    badRecord["data"][1]["skuData"] = "none";
    Json notAMap = devSeed("point_mall_good_page.json");
    notAMap["data"].push_back(5);
    struct Case {
        const char* what;
        Json info;
    };
    const Case cases[] = {{"a count of the wrong kind", textCount},
                          {"data that is no list", dataMap},
                          {"a record that does not convert", badRecord},
                          {"an element that is no map", notAMap},
                          {"no info at all", Json()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous fault has no count and would go on answering, so it is removed before the
        // next one is added.
        server.clearFaults();
        server.addFault({.path = kGoodsPagePath, .body = answerWith(c.info)});
        const auto page = await(pointMallGoodPage(*api, 1, 10, 7));
        ASSERT_TRUE(page.isLeft());
        // The envelope itself reports success with code "1", so the error carries the default code
        // and not one sent by the server.
        EXPECT_EQ(page.left().code, zq_http_kit::kDefaultErrorCode);
    }
    server.clearFaults();
    Json empty = devSeed("point_mall_good_page.json");
    // A page without "data" is different from one whose data has the wrong kind: it reads as an
    // empty list and keeps its total of 2.
    empty.erase("data");
    server.addFault({.path = kGoodsPagePath, .body = answerWith(empty)});
    const auto page = await(pointMallGoodPage(*api, 1, 10, 7));
    ASSERT_TRUE(page.isRight()) << page.left().toString();
    ASSERT_TRUE(page.right());
    EXPECT_EQ(page.right()->total, 2);
    EXPECT_TRUE(page.right()->data.empty());
}

TEST_F(DataModuleApiTest, HttpErrorsBusinessCodesAndDroppedConnectionsAreLeft) {
    struct Case {
        const char* what;
        devserver::Fault fault;
        std::optional<std::string> code;  // none: only that it failed
    };
    // None of these faults names a path, so the same fault meets each of the six endpoints below.
    const Case cases[] = {
        {"an HTTP error", {.status = 500}, "500"},
        {"a business code", {.body = R"({"code":"2001","message":"member not found","info":null})"}, "2001"},
        {"a dropped connection", {.drop = true}, std::nullopt},
    };
    using Ask = std::function<bool(zq_http_kit::ApiService&)>;
    // The endpoints answer with different entity types, so each is wrapped to tell only whether it
    // failed.
    const std::pair<const char*, Ask> endpoints[] = {
        {"coupons", [](auto& a) { return await(memberCouponPage(a, 1, 1)).isLeft(); }},
        {"config", [](auto& a) { return await(getBusinessConfig(a)).isLeft(); }},
        {"devices", [](auto& a) { return await(posDeviceMappingList(a)).isLeft(); }},
        {"user", [](auto& a) { return await(posInfo(a)).isLeft(); }},
        {"print", [](auto& a) { return await(saleOrderInvoicePrintConfig(a)).isLeft(); }},
        {"inventory", [](auto& a) { return await(posPcRecordDetailPage(a, {})).isLeft(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, ask] : endpoints) {
            SCOPED_TRACE(name);
            server.clearFaults();
            server.addFault(c.fault);
            EXPECT_TRUE(ask(*api));
        }
        // The code is checked on one endpoint: an HTTP status becomes the text "500", a business
        // code is passed on as "2001", and for a dropped connection no code is fixed.
        server.clearFaults();
        server.addFault(c.fault);
        const auto result = await(memberCouponPage(*api, 1, 1));
        ASSERT_TRUE(result.isLeft());
        if (c.code) {
            EXPECT_EQ(result.left().code, *c.code);
        }
    }
}

}  // namespace
}  // namespace data_module
