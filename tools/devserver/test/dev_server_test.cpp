#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server.start(), 0); }
    devserver::DevServer server;

    httplib::Client connect() { return httplib::Client("127.0.0.1", server.port()); }
};

TEST_F(DevServerTest, EverySeedRouteAnswersTheSuccessEnvelope) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "routes.json");
    const Json routes = Json::parse(in);
    auto http = connect();
    for (const auto& route : routes) {
        const std::string path = route["path"];
        SCOPED_TRACE(path);
        auto res = route["method"] == "GET" ? http.Get(path) : http.Post(path, "{}", "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        const Json body = Json::parse(res->body);
        if (route.value("raw", false)) {
            EXPECT_EQ(body["success"], true);
        } else {
            EXPECT_EQ(body["code"], "1");
        }
        EXPECT_TRUE(body.contains("info"));
    }
}

TEST_F(DevServerTest, UnknownPathIsA404Envelope) {
    auto res = connect().Get("/api/no/such/thing");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(Json::parse(res->body)["code"], "404");
}

TEST_F(DevServerTest, FaultsApplyToMatchingRequestsForTheirCount) {
    auto http = connect();
    auto added = http.Post("/__dev/faults", R"({"path":"/api/__dev/echo","status":503,"times":2})",
                           "application/json");
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200);
    // Another path is not touched.
    EXPECT_EQ(http.Get("/api/user/user/passwordExpiryInfo")->status, 200);
    auto first = http.Get("/api/__dev/echo");
    EXPECT_EQ(first->status, 503);
    EXPECT_NE(first->body.find("<html>"), std::string::npos);
    EXPECT_EQ(http.Get("/api/__dev/echo")->status, 503);
    EXPECT_EQ(http.Get("/api/__dev/echo")->status, 200);

    server.addFault({.path = "*", .body = "<p>maintenance</p>", .contentType = "text/html"});
    auto html = http.Get("/api/user/user/passwordExpiryInfo");
    EXPECT_EQ(html->status, 200);
    EXPECT_EQ(html->body, "<p>maintenance</p>");
    ASSERT_EQ(http.Delete("/__dev/faults")->status, 200);
    EXPECT_EQ(Json::parse(http.Get("/api/user/user/passwordExpiryInfo")->body)["code"], "1");
}

TEST_F(DevServerTest, DroppedConnectionEndsTheAnswerEarly) {
    server.addFault({.path = "/api/__dev/echo", .drop = true});
    auto res = connect().Get("/api/__dev/echo");
    EXPECT_FALSE(res);
}

TEST_F(DevServerTest, EchoAndRecordShowTheRequestAsSent) {
    httplib::MultipartFormDataItems items = {{"uploadId", "u1", "", ""},
                                             {"file", "abc", "log.zip", "application/zip"}};
    auto res = connect().Post("/api/__dev/echo?x=1", {{"authorization", "Bearer t"}}, items);
    ASSERT_TRUE(res);
    const Json info = Json::parse(res->body)["info"];
    EXPECT_EQ(info["query"]["x"], "1");
    EXPECT_EQ(info["fields"]["uploadId"], "u1");
    EXPECT_EQ(info["files"][0]["filename"], "log.zip");
    EXPECT_EQ(info["files"][0]["size"], 3);

    const auto recorded = server.requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].path, "/api/__dev/echo");
    EXPECT_EQ(recorded[0].header("Authorization").value_or(""), "Bearer t");
}

TEST_F(DevServerTest, BytesThatAreNotUtf8AreAnsweredWithReplacement) {
    auto http = connect();
    const std::string bytes("\xFF\xFE\x00\x89PNG", 7);
    auto echoed = http.Post("/api/__dev/echo?name=%FF", bytes, "application/octet-stream");
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->status, 200);
    EXPECT_NE(echoed->body.find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD

    auto listed = http.Get("/__dev/requests");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->status, 200);
    EXPECT_EQ(Json::parse(listed->body)["info"].size(), 1u);

    auto missing = http.Get("/api/no%FFsuch");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(Json::parse(missing->body)["code"], "404");
}

TEST_F(DevServerTest, TheOrderLedgerHoldsEachNumberOnceAndCountsItsPosts) {
    auto http = connect();
    const std::string first = R"({"form":{"number":"PS-1","total":"10.00"}})";
    const std::string again = R"({"form":{"number":"PS-1","total":"99.00"}})";
    for (const auto& body : {first, again, std::string(R"({"form":{"number":"PS-2"}})")}) {
        auto res = http.Post("/api/pos/posOrder/order/save", body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(Json::parse(res->body)["code"], "1");
    }
    // an order without a number is refused with a business code
    auto refused = http.Post("/api/pos/posOrder/order/save", R"({"form":{}})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(Json::parse(refused->body)["code"], "400");

    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[0].number, "PS-1");
    EXPECT_EQ(ledger[0].posts, 2);
    EXPECT_EQ(ledger[0].body, first);  // the repeated post is no second sale
    EXPECT_EQ(ledger[1].posts, 1);
    EXPECT_EQ(Json::parse(http.Get("/__dev/orders")->body)["info"].size(), 2u);
}

TEST_F(DevServerTest, APushedMemberGetsAnIdAndNumberAndAKnownIdStays) {
    auto http = connect();
    const Json fresh = Json::parse(http.Post("/api/user/posMember/pushMember",
                                             R"({"id":null,"name":"Ama","phone":"0701"})", "application/json")
                                       ->body)["info"];
    EXPECT_TRUE(fresh["id"].is_number_integer());
    EXPECT_FALSE(fresh["number"].get<std::string>().empty());
    EXPECT_EQ(fresh["name"], "Ama");
    const Json known = Json::parse(
        http.Post("/api/user/posMember/pushMember", R"({"id":"4002","number":"V9"})", "application/json")
            ->body)["info"];
    EXPECT_EQ(known["id"], 4002);
    EXPECT_EQ(known["number"], "V9");
}

TEST_F(DevServerTest, AHoldAfterTheAnswerKeepsTheReplyButTheOrderIsStored) {
    server.addFault({.path = "/api/pos/posOrder/order/save", .holdAfterMs = 5000, .times = 1});
    auto http = connect();
    http.set_read_timeout(0, 300000);  // 0.3 s: the client gives up while the server holds
    auto res = http.Post("/api/pos/posOrder/order/save", R"({"form":{"number":"PS-9"}})", "application/json");
    EXPECT_FALSE(res);
    ASSERT_EQ(server.orderLedger().size(), 1u);
    EXPECT_EQ(server.orderLedger()[0].number, "PS-9");
}

TEST_F(DevServerTest, NetworkAwayRefusesConnectionsUntilItIsBackOnTheSamePort) {
    const int port = server.port();
    ASSERT_TRUE(server.setNetworkAway(true));
    auto refused = connect().Get("/api/__dev/echo");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), httplib::Error::Connection);
    ASSERT_TRUE(server.setNetworkAway(false));
    EXPECT_EQ(server.port(), port);
    auto back = connect().Get("/api/__dev/echo");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 200);
}

TEST(DevServerSeed, MissingSeedFolderRefusesToStart) {
    devserver::DevServer server("/nonexistent/seed");
    EXPECT_EQ(server.start(), 0);
}

}  // namespace
