#include "data_module/src/api/shift_handover_api.h"

#include "data_module/generated/json/json_convert.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <gtest/gtest.h>

namespace data_module {
namespace {

using pavu_test::await;
using zq_http_kit::Json;

constexpr const char* kCurrentShiftPath = "/api/pos/posHandover/current";

class ShiftHandoverApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        api = std::make_unique<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }

    devserver::DevServer server;
    std::unique_ptr<zq_http_kit::ApiService> api;
};

TEST_F(ShiftHandoverApiTest, AnOpenShiftArrives) {
    const auto result = await(fetchCurrentShiftHandover(*api, "88", 311));
    ASSERT_TRUE(result.isRight()) << result.left().toString();
    ASSERT_TRUE(result.right().has_value());
    EXPECT_EQ(result.right()->status, 0);
    EXPECT_EQ(shiftIdText(*result.right()), "5120");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, kCurrentShiftPath);
    EXPECT_EQ(requests[0].query.at("storeId"), "311");
    EXPECT_EQ(requests[0].query.at("cashierId"), "88");
}

TEST_F(ShiftHandoverApiTest, NoOpenShiftIsNone) {
    server.addFault({.path = kCurrentShiftPath,
                     .body = Json{{"code", "1"}, {"message", "ok"}, {"info", nullptr}}.dump()});
    const auto result = await(fetchCurrentShiftHandover(*api, "88", 311));
    ASSERT_TRUE(result.isRight()) << result.left().toString();
    EXPECT_FALSE(result.right().has_value());
}

TEST_F(ShiftHandoverApiTest, FailuresAreValues) {
    server.addFault({.path = kCurrentShiftPath, .status = 500, .body = "oops"});
    EXPECT_TRUE(await(fetchCurrentShiftHandover(*api, "88", 311)).isLeft());
    server.clearFaults();
    server.addFault({.path = kCurrentShiftPath, .drop = true});
    EXPECT_TRUE(await(fetchCurrentShiftHandover(*api, "88", 311)).isLeft());
}

TEST(ShiftIdTextTest, IdThenShiftIdThenNone) {
    ShiftHandoverDto shift;
    EXPECT_EQ(shiftIdText(shift), std::nullopt);
    shift.shiftId = 77;
    EXPECT_EQ(shiftIdText(shift), "77");
    shift.id = 5;
    EXPECT_EQ(shiftIdText(shift), "5");
    const auto read = fromJsonAsT<ShiftHandoverDto>(Json{{"shiftId", 77}});
    ASSERT_TRUE(read);
    EXPECT_EQ(shiftIdText(*read), "77");
}

}  // namespace
}  // namespace data_module
