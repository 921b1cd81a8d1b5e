/*
 * Calls the core API functions over real HTTP against a local development server and checks both
 * ends: the result the caller gets and the request the server recorded. The fixture starts a new
 * server for each test, so the recorded requests belong to that test alone. A result has three
 * outcomes, a left for a failure, a right with a value and a right without one, and the tests
 * cover each of them.
 */
#include "data_module/src/api/core_api.h"

#include "data_module/generated/json/json_convert.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <gtest/gtest.h>

namespace data_module {
namespace {

using pavu_test::await;

class CoreApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the JSON converters, which have to be in place before a response is turned
        // into entities.
        initDataJsonConvert();
        // The server must be running before its base URL is handed to the ApiService below.
        ASSERT_GT(server.start(), 0);
        api = std::make_unique<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }

    // Declared before the client, so it is destroyed after it and the client never outlives the
    // server it talks to.
    devserver::DevServer server;
    std::unique_ptr<zq_http_kit::ApiService> api;
};

TEST_F(CoreApiTest, AsksWithTheInstalledCodePublisherAndEncodedName) {
    // The name holds a space and an ampersand. Sent unencoded, the ampersand would end the appName
    // parameter early; the recorded query below must show the name whole.
    const auto result = await(checkVersion(*api, "87", "Pavu POS&Co"));
    ASSERT_TRUE(result.isRight());
    ASSERT_TRUE(result.right().has_value());
    // The server offers 86 to an installed 87, and the call passes that on as it is: comparing the
    // two is left to the caller.
    EXPECT_EQ(result.right()->versionCode, 86);
    EXPECT_EQ(result.right()->versionName, "1.6.1");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/api/system/sysPcVersion/checkVersion");
    EXPECT_EQ(requests[0].query, (std::map<std::string, std::string>{
                                     {"appName", "Pavu POS&Co"}, {"publisher", "3"}, {"versionCode", "87"}}));
}

TEST_F(CoreApiTest, ServerFailureIsALeftWithItsStatus) {
    server.addFault({.path = "/api/system/sysPcVersion/checkVersion", .status = 500});
    const auto result = await(checkVersion(*api, "86", "PavuPOS"));
    ASSERT_TRUE(result.isLeft());
    // The HTTP status arrives as text in the error's code, not as a number.
    EXPECT_EQ(result.left().code, "500");
}

TEST_F(CoreApiTest, CategoryTreeArrivesAsNestedNodes) {
    const auto result = await(getCategoryTree(*api, "7"));
    ASSERT_TRUE(result.isRight());
    ASSERT_TRUE(result.right().has_value());
    const auto& roots = *result.right();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0].name, "Drinks");
    ASSERT_TRUE(roots[0].sub.has_value());
    EXPECT_EQ(roots[0].sub->size(), 2u);
    EXPECT_EQ(server.requests().at(0).query.at("storeId"), "7");
}

TEST_F(CoreApiTest, DeviceLogRequestOfNoneIsAnAbsentValue) {
    const auto result = await(checkPosDeviceLog(*api));
    ASSERT_TRUE(result.isRight());
    // An answer without a request is a success with no value, so callers must check the optional
    // and not just isRight.
    EXPECT_FALSE(result.right().has_value());
    EXPECT_EQ(server.requests().at(0).method, "POST");
}

TEST(DeviceLogEntityTest, EmptyMapReadsNoneAndWritesFourNulls) {
    initDataJsonConvert();
    const auto entity = fromJsonAsT<DeviceLogEntity>(json::Json::object());
    ASSERT_TRUE(entity.has_value());
    // Absent fields are written as null and not left out, so the four keys are there even for an
    // empty entity.
    EXPECT_EQ(entity->toJson().dump(), R"({"id":null,"enterpriseId":null,"companyId":null,"storeId":null})");
    const auto asked =
        fromJsonAsT<DeviceLogEntity>(json::Json{{"id", 9}, {"storeId", 3}, {"enterpriseId", 2}});
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->id, 9);
    EXPECT_FALSE(asked->companyId.has_value());
}

}  // namespace
}  // namespace data_module
