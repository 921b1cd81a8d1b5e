// Answers nested deeper than any stack: refused by the HTTP layer before a converter or the
// request log walks them, and the log's own walks safe on values of any depth given directly.

#include "zq_http_kit/test/http_fixture.h"

#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/dio_log_interceptor.h"
#include "zq_http_kit/src/http_403_interceptor.h"
#include "zq_json_kit/src/json_depth.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <nlohmann/json.hpp>

namespace zq_http_kit::testing {
namespace {

constexpr int kHostileDepth = 100000;

// `depth` lists, one inside the other, as text.
std::string nestedListsText(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The same as a value, built without recursion (copying it would recurse: it is only moved).
Json nestedLists(int depth, Json innermost = Json::array()) {
    Json outer = Json::array();
    Json* level = &outer;
    for (int i = 1; i < depth; ++i) {
        level->push_back(Json::array());
        level = &level->back();
    }
    level->push_back(std::move(innermost));
    return outer;
}

class DeepAnswerTest : public HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        logger = std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink});
        // the production chain: the request log sees every answer that gets through
        api = std::make_unique<ApiService>(
            server.baseUrl(),
            std::vector<std::shared_ptr<Interceptor>>{std::make_shared<DioLogInterceptor>(logger),
                                                      std::make_shared<Http403Interceptor>([] {})});
    }

    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<zq_logger_kit::AppLogger> logger;
    std::unique_ptr<ApiService> api;
};

TEST_F(DeepAnswerTest, AnAnswerNestedDeeperThanTheLimitIsRefusedWithAClearError) {
    struct Case {
        const char* name;
        std::string info;  // inside the envelope, which is one level itself
        bool refused;
    };
    const std::vector<Case> cases{
        {"at the limit", nestedListsText(zq_json_kit::kMaxJsonDepth - 1), false},
        {"one past the limit", nestedListsText(zq_json_kit::kMaxJsonDepth), true},
        {"100,000 levels", nestedListsText(kHostileDepth), true},
        {"100,000 levels of maps",
         [] {
             std::string text;
             for (int i = 0; i < kHostileDepth; ++i) text += "{\"a\":";
             return text + "1" + std::string(kHostileDepth, '}');
         }(),
         true},
        // brackets inside a text are no nesting
        {"brackets in a text", "\"" + nestedListsText(kHostileDepth) + "\"", false},
        {"escaped quotes in a text", "[\"\\\"[[[[\\\\\", \"]]]]\"]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        sink->records.clear();
        bodyFault("/deep", R"({"code":"1","message":"ok","info":)" + c.info + "}");

        auto raw = await(api->get<Json>("/deep").executeRaw());
        auto enveloped = await(api->get<Json>("/deep").execute());
        EXPECT_EQ(raw.isLeft(), c.refused);
        EXPECT_EQ(enveloped.isLeft(), c.refused);
        if (!c.refused) continue;
        EXPECT_TRUE(enveloped.left().transport);
        // the log has each request's line and its failure's with the reason, never the answer
        ASSERT_EQ(sink->records.size(), 4u);
        for (const auto& record : sink->records) {
            EXPECT_EQ(record.message.toStdString().find("[[[[[[[["), std::string::npos)
                << record.level.toStdString();
            if (record.level != "recordError") continue;
            ASSERT_TRUE(record.error);
            EXPECT_NE(record.error->text.toStdString().find("nests lists and maps deeper than 256 levels"),
                      std::string::npos)
                << record.error->text.toStdString();
        }
    }
}

// A refused status keeps its page as text, whatever it holds; nothing parses or walks it.
TEST_F(DeepAnswerTest, ADeepErrorPageStaysText) {
    bodyFault("/deep", nestedListsText(kHostileDepth), 500);
    auto raw = await(api->get<Json>("/deep").executeRaw());
    ASSERT_TRUE(raw.isLeft());
    EXPECT_EQ(raw.left().code, "500");
}

// Values built in code reach the log without the HTTP layer's check: its walks hold any depth.
TEST(DeepLogValues, MaskingAndTheLogLinesHoldValuesOfAnyDepth) {
    Json body = Json::object();
    body["password"] = "pw-1";
    body["deep"] = nestedLists(kHostileDepth, Json{{"token", "tk-2"}, {"kept", 3}});
    const Json masked = DioLogInterceptor::masked(body, {"password", "token"});
    const std::string expected = R"({"password":"******","deep":)" + std::string(kHostileDepth, '[') +
                                 R"({"token":"******","kept":3})" + std::string(kHostileDepth, ']') + "}";
    EXPECT_EQ(zq_json_kit::compactJsonText(masked), expected);

    HttpResponse response;
    response.statusCode = 200;
    response.data = nestedLists(kHostileDepth, Json{{"access_token", "at-3"}});
    const std::string line = DioLogInterceptor::responseMessage(response);
    EXPECT_NE(line.find(std::string(kHostileDepth, '[') + R"({"access_token":"******"})"), std::string::npos);
    EXPECT_EQ(line.find("at-3"), std::string::npos);

    RequestOptions options;
    options.method = "POST";
    options.data = std::move(body);
    options.secretBodyKeys = {"password", "token"};
    const std::string request = DioLogInterceptor::requestMessage(options);
    EXPECT_NE(request.find(expected), std::string::npos);
}

// The text walk gives what dump() gives on the values dump() can take.
TEST(DeepLogValues, TheCompactTextIsTheDumpOnValuesDumpCanTake) {
    const std::vector<Json> values{
        Json::parse(R"({"a":[1,2.5,"x",null,true,{}],"b":{"c":[]},"\u00e9\n":"\u0001"})"),
        Json::array(),
        Json("text"),
        Json(12),
        nestedLists(zq_json_kit::kMaxJsonDepth + 1, Json{{"k", Json::array({1, "caf\xC3"})}}),
    };
    for (const auto& value : values) {
        SCOPED_TRACE(value.dump(-1, ' ', false, Json::error_handler_t::replace).substr(0, 60));
        EXPECT_EQ(zq_json_kit::compactJsonText(value),
                  value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

}  // namespace
}  // namespace zq_http_kit::testing
