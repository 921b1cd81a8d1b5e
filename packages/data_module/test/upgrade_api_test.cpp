/*
 * Calls checkVersion over HTTP against a dev server and checks both the answer and the request the
 * server recorded. SetUp starts a server for each test before it builds the ApiService, which
 * needs the server's base URL. One test reads an offered version, the other sets a fault to get a
 * status 500.
 */
#include "data_module/src/api/upgrade_api.h"

#include "data_module/generated/json/json_convert.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <gtest/gtest.h>

namespace data_module {
namespace {

using pavu_test::await;

class UpgradeApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        api = std::make_unique<zq_http_kit::ApiService>(server.baseUrl(),
                                                        std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }

    devserver::DevServer server;
    std::unique_ptr<zq_http_kit::ApiService> api;
};

TEST_F(UpgradeApiTest, AsksWithTheInstalledCodePublisherAndEncodedName) {
    const auto result = await(checkVersion(*api, "87", "Pavu POS&Co"));
    ASSERT_TRUE(result.isRight());
    ASSERT_TRUE(result.right().has_value());
    // The answer is passed on as it came: version 86 is returned although 87 was given as
    // installed, so comparing the two is left to the caller.
    EXPECT_EQ(result.right()->versionCode, 86);
    EXPECT_EQ(result.right()->versionName, "1.6.1");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/api/system/sysPcVersion/checkVersion");
    // The & in the name must be encoded, or the server would read "Co" as a parameter of its own.
    EXPECT_EQ(requests[0].query, (std::map<std::string, std::string>{
                                     {"appName", "Pavu POS&Co"}, {"publisher", "3"}, {"versionCode", "87"}}));
}

TEST_F(UpgradeApiTest, ServerFailureIsALeftWithItsStatus) {
    server.addFault({.path = "/api/system/sysPcVersion/checkVersion", .status = 500});
    const auto result = await(checkVersion(*api, "86", "PavuPOS"));
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().code, "500");
}

}  // namespace
}  // namespace data_module
