// The salesperson page request against the dev server.
#include "pos_module/src/api/pos_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/employee_entity.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using pavu_test::await;

// Each test gets its own running server and a client pointed at it with an empty interceptor list,
// so a recorded request holds what personElect sends and no interceptor has touched it.
class PersonElectApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        // The server must be up before its base URL is read. A fatal failure here skips the test
        // body, but TearDown still runs, with api still null.
        ASSERT_GT(server.start(), 0);
        api = std::make_unique<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }
    void TearDown() override {
        api.reset();  // its idle connection would hold stop() up
        server.stop();
    }

    devserver::DevServer server;
    std::unique_ptr<zq_http_kit::ApiService> api;
};

TEST_F(PersonElectApiTest, SendsPageSizeAndQueryOnlyWhenGiven) {
    struct Case {
        const char* name;
        int64_t page;
        std::optional<std::string> query;
        const char* body;
    };
    // No query and an empty query are different cases: nullopt leaves the key out of the body,
    // while "" sends it with an empty value.
    const Case cases[] = {
        {"first page", 1, std::nullopt, R"({"page":1,"size":20})"},
        {"search", 2, "Ami", R"({"page":2,"size":20,"query":"Ami"})"},
        {"empty search is sent", 1, "", R"({"page":1,"size":20,"query":""})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server lives through the whole loop, so without this the count of one request below
        // would fail from the second case on.
        server.clearRequests();
        auto result = await(personElect(*api, c.page, c.query));
        ASSERT_TRUE(result.isRight());
        ASSERT_TRUE(result.right().has_value());
        EXPECT_EQ(result.right()->total, 2);
        ASSERT_EQ(result.right()->data.size(), 2u);
        EXPECT_EQ(result.right()->data[0].name, "Amina Otieno");
        EXPECT_EQ(result.right()->data[1].number, "S002");
        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].path, "/api/user/salesman/personElect");
        // Parsing and dumping evens out whitespace, while ordered_json keeps the keys as they were
        // sent, so the order page, size, query is checked too.
        EXPECT_EQ(nlohmann::ordered_json::parse(requests[0].body).dump(), c.body);
    }
}

TEST_F(PersonElectApiTest, FailuresAreLeftWithTheServersMessage) {
    server.addFault({.path = "/api/user/salesman/personElect",
                     .body = R"({"code":"500100","message":"No access","info":null})"});
    auto refused = await(personElect(*api, 1, std::nullopt));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().code, "500100");

    // The first fault is on the same path, so it is removed before the next is added. The second
    // answer has a body that is not JSON, and only its being a left is checked.
    server.clearFaults();
    server.addFault({.path = "/api/user/salesman/personElect", .status = 502, .body = "bad gateway"});
    EXPECT_TRUE(await(personElect(*api, 1, std::nullopt)).isLeft());
}

}  // namespace
}  // namespace pos_module
