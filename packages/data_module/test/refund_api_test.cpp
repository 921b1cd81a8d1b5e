// The refund's two requests against the dev server: the points rule read and the refund save,
// with the body as the server received it and each failure as a left side.

#include "data_module/src/api/refund_api.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/vo/orders_vo.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace data_module {
namespace {

using pavu_test::await;

// Used both to aim the faults and to check the path the server received, so the two cannot drift
// apart.
constexpr const char* kRefundSavePath = "/api/pos/posOrder/return/save";
constexpr const char* kPointRulePath = "/api/user/pointRule/info";

// GoogleTest builds a new fixture for each test, so the recorded requests and the faults start
// afresh.
class RefundApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        initDataJsonConvert();
        // On failure this leaves SetUp before a service is built over a server that did not start.
        ASSERT_GT(server.start(), 0);
        api = std::make_unique<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }

    static OrdersVo refundOrder() {
        OrdersVo order;
        order.form =
            OrdersFormVo{.number = "SO-1", .status = "2", .refundType = 1, .originGoodTaxAmount = "4.5"};
        order.posInfoList =
            std::vector<PosInfoVo>{PosInfoVo{.goodsId = 3, .nums = core_module::QuantityElement::from(1)}};
        // Present but empty, as opposed to a list left unset.
        order.settlementList = std::vector<SettlementVo>{};
        return order;
    }

    // Declared before the service, so it is destroyed after it.
    devserver::DevServer server;
    std::unique_ptr<zq_http_kit::ApiService> api;
};

TEST_F(RefundApiTest, AnAcceptedSaveAnswersTheRefundAndTheServerGetsTheOrderBody) {
    const OrdersVo order = refundOrder();
    const auto result = await(saveRefundOrder(*api, order));
    ASSERT_TRUE(result.isRight());
    ASSERT_TRUE(result.right().has_value());
    EXPECT_EQ(result.right()->id, 88121);
    EXPECT_EQ(result.right()->number, "PR2403050001");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kRefundSavePath);
    const auto sent = nlohmann::ordered_json::parse(requests[0].body);
    // The expected body comes from the same order's toJson(). Equal sizes plus a match for each
    // key mean that no top-level key was lost or added.
    const auto written = order.toJson();
    ASSERT_EQ(sent.size(), written.size());
    for (const auto& [key, value] : written.items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(sent.at(key), value);
    }
    // refundOrder() sets neither of these, yet the form must carry them.
    EXPECT_EQ(sent.at("form").at("nucleus"), 2);
    EXPECT_EQ(sent.at("form").at("versionCode"), 1);
}

TEST_F(RefundApiTest, FailuresAnswerAnApiErrorAndNothingThrows) {
    struct Case {
        const char* name;
        devserver::Fault fault;
        const char* code;
    };
    // The error code is the answer's own "5001" in the first case and the HTTP status as text in
    // the second.
    const Case cases[] = {
        {"business error",
         {.path = kRefundSavePath, .body = R"({"code":"5001","message":"already refunded","info":null})"},
         "5001"},
        {"HTTP 500", {.path = kRefundSavePath, .status = 500}, "500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's fault, so that one fault is in force per case.
        server.clearFaults();
        server.addFault(c.fault);
        const auto result = await(saveRefundOrder(*api, refundOrder()));
        ASSERT_TRUE(result.isLeft());
        EXPECT_EQ(result.left().code, c.code);
    }
    server.clearFaults();
    // A dropped connection yields no answer to take a code from, so just the left side is checked.
    server.addFault({.path = kRefundSavePath, .drop = true});
    EXPECT_TRUE(await(saveRefundOrder(*api, refundOrder())).isLeft());
}

TEST_F(RefundApiTest, ThePointsRuleIsReadByItsId) {
    const auto rule = await(fetchPointDeductRule(*api, 12));
    ASSERT_TRUE(rule.isRight());
    ASSERT_TRUE(rule.right().has_value());
    EXPECT_EQ(rule.right()->returnDeductionType, 1);
    // Checked before the failing read below, which would make the count two.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, kPointRulePath);
    EXPECT_EQ(requests[0].query.at("id"), "12");

    // The same read that succeeded above now has to come back as an error.
    server.addFault({.path = kPointRulePath, .status = 500});
    const auto failed = await(fetchPointDeductRule(*api, 12));
    ASSERT_TRUE(failed.isLeft());
    EXPECT_EQ(failed.left().code, "500");
}

}  // namespace
}  // namespace data_module
