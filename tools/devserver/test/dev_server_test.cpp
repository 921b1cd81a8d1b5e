#include "tools/devserver/dev_server.h"
#include "tools/devserver/google_oauth_stand_in.h"
#include "tools/devserver/pull_feed.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

using Json = nlohmann::ordered_json;

namespace {

// googletest builds a new fixture object for each test, and the server is a member of it, so
// nothing a test posts, faults or records is seen by the next one.
class DevServerTest : public ::testing::Test {
protected:
    // start() gives the port, or 0 when the server could not start. A fatal failure in SetUp makes
    // googletest skip the test body, so no test goes on to send requests to a server that is not
    // listening.
    void SetUp() override { ASSERT_GT(server.start(), 0); }
    devserver::DevServer server;

    // Gives a separate client with its own connection per call. Tests that hold or cut one request
    // use this to send another beside it. The port is read at the time of the call, so it must
    // come after SetUp.
    httplib::Client connect() { return httplib::Client("127.0.0.1", server.port()); }
};

TEST_F(DevServerTest, EverySeedRouteAnswersTheSuccessEnvelope) {
    // Reads the same routes file the server is started from, so a route added to the seed is
    // covered here without a change to the test.
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "routes.json");
    const Json routes = Json::parse(in);
    auto http = connect();
    const std::set<std::string> erpActions = {"examine",    "submit",       "reject",   "invalid",
                                              "closeOrder", "outWarehouse", "received", "destroy"};
    for (const auto& route : routes) {
        std::string path = route["path"];
        // Builds the request target from the route's parameters: "?" goes before the first one and
        // "&" before later ones, so "/a" with x=1 and y=2 becomes "/a?x=1&y=2". Values are
        // appended without percent-encoding and must be JSON strings, as get<std::string>() throws
        // on other types.
        if (route.contains("query"))
            for (const auto& [key, value] : route["query"].items())
                path +=
                    (path.find('?') == std::string::npos ? "?" : "&") + key + "=" + value.get<std::string>();
        SCOPED_TRACE(path);
        // A route whose method is neither GET nor DELETE is sent as a POST. DELETE and POST carry
        // an empty JSON object, which is why the actions that need a document or a name are
        // expected to be refused below.
        auto res = route["method"] == "GET"      ? http.Get(path)
                   : route["method"] == "DELETE" ? http.Delete(path, "{}", "application/json")
                                                 : http.Post(path, "{}", "application/json");
        ASSERT_TRUE(res);
        // an ERP status action whose body names no document, and a customer without a name, are refused
        const std::string operation = path.substr(path.rfind('/') + 1);
        // rfind with position 0 is a prefix test. Paths with "/ai/" in them and paths starting
        // with "/api/business/other" are taken out, so an action name at their end does not make a
        // refusal expected.
        const bool erpDocument = path.rfind("/api/business/", 0) == 0 &&
                                 path.find("/ai/") == std::string::npos &&
                                 path.rfind("/api/business/other", 0) != 0;
        // The last path segment must equal an action name exactly. A segment with a query behind
        // it, such as "destroy?id=1", is not in the set, so such a route is held to the success
        // rules instead.
        if ((erpDocument && erpActions.count(operation)) || path == "/api/base/customer/app/save") {
            EXPECT_EQ(res->status, 400);
            EXPECT_EQ(Json::parse(res->body)["code"], "400");
            continue;
        }
        EXPECT_EQ(res->status, 200);
        if (route.contains("stream")) {
            // an event stream: its pieces whole and in order, each a "data:" line of an "info" object
            EXPECT_EQ(res->get_header_value("Content-Type"), "text/event-stream");
            // The pieces may be cut at any place, even inside a line, so only their concatenation
            // can be compared with the body the client collected.
            std::string whole;
            for (const auto& piece : route["stream"]["chunks"]) whole += piece.get<std::string>();
            EXPECT_EQ(res->body, whole);
            std::istringstream lines(res->body);
            for (std::string line; std::getline(lines, line);) {
                if (line.empty()) continue;
                // Blank lines separate events and were skipped above. The prefix "data: " is six
                // characters long, hence substr(6) for the JSON behind it; the check is fatal so
                // that a line without the prefix is not cut at the wrong place.
                ASSERT_EQ(line.rfind("data: ", 0), 0u) << line;
                EXPECT_TRUE(Json::parse(line.substr(6))["info"].contains("type"));
            }
            continue;
        }
        const Json body = Json::parse(res->body);
        // A route marked raw answers with a "success" flag instead of the usual "code" of "1".
        // Both kinds must still have an "info" member, so that check stands after the branch.
        if (route.value("raw", false)) {
            EXPECT_EQ(body["success"], true);
        } else {
            EXPECT_EQ(body["code"], "1");
        }
        EXPECT_TRUE(body.contains("info"));
    }
}

// A body that does not parse is malformed on every route the seed answers: refused with 400, never
// answered as a success; a form and no body at all are no JSON to read.
TEST_F(DevServerTest, EverySeedRouteRefusesABodyThatIsNoJson) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "routes.json");
    const Json routes = Json::parse(in);
    auto http = connect();
    std::set<std::string> asked;
    for (const auto& route : routes) {
        const std::string path = route["path"];
        // The insert stands last in the condition, so a path enters the set only when it is a POST
        // without query parameters. A path listed more than once in the seed is asked once, and
        // the size of the set counts the paths really tested.
        if (route["method"] != "POST" || route.contains("query") || !asked.insert(path).second) continue;
        // The three bodies are plain words, an object that is cut off, and a whole object followed
        // by a stray brace. The last one would pass with a reader that stops after the first
        // complete value.
        for (const char* body : {"not json", "{\"page\":1", "{\"a\":1}}"}) {
            SCOPED_TRACE(path + " " + body);
            const auto res = http.Post(path, body, "application/json");
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 400);
            // With false as the third argument a body that is no JSON gives a discarded value
            // instead of an exception. is_object() is false for it, which keeps value() from being
            // called, since that throws on anything but an object.
            const Json answer = Json::parse(res->body, nullptr, false);
            EXPECT_TRUE(answer.is_object() && answer.value("code", std::string()) == "400") << res->body;
        }
    }
    // Without this a seed with no matching routes would let the loop above pass without sending a
    // request.
    EXPECT_GT(asked.size(), 100u);
    const auto form = http.Post("/api/user/heartbeat/ping", "a=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
    const auto none = http.Post("/api/user/heartbeat/ping", "", "application/json");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 200);
}

// The names are compared as an ordered list, so the cases check the order of the answer as well as
// which entries it holds.
TEST_F(DevServerTest, ExpenseTypesAreFilteredByIdsAndQueryAndPaged) {
    auto http = connect();
    struct Case {
        const char* body;
        std::vector<std::string> names;
        int64_t total;
        int64_t pages;
    };
    // A null and an empty id list both mean no filter, an unknown id such as 99 is passed over,
    // and the text "ING" matches "Handling" and "Loading Fee" whatever the case. total counts the
    // matches before paging: six entries at size 4 make 2 pages, page 2 holds the remaining two,
    // and page 3 is empty while total and pages stay 6 and 2.
    const Case cases[] = {
        {R"({"page":1,"size":20,"query":"","ids":null})",
         {"Freight", "Handling", "Insurance", "Customs Duty", "Storage", "Loading Fee"},
         6,
         1},
        {R"({"page":1,"size":100,"query":"","ids":[16,12,99]})", {"Freight", "Storage"}, 2, 1},
        {R"({"page":1,"size":100,"query":"","ids":[]})",
         {"Freight", "Handling", "Insurance", "Customs Duty", "Storage", "Loading Fee"},
         6,
         1},
        {R"({"page":1,"size":20,"query":"ING","ids":null})", {"Handling", "Loading Fee"}, 2, 1},
        {R"({"page":2,"size":4,"query":"","ids":null})", {"Storage", "Loading Fee"}, 6, 2},
        {R"({"page":3,"size":4,"query":"","ids":null})", {}, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto res = http.Post("/api/base/expensesType/expElect", c.body, "application/json");
        ASSERT_TRUE(res);
        const Json info = Json::parse(res->body)["info"];
        std::vector<std::string> names;
        for (const auto& type : info["data"]) names.push_back(type["name"]);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(info["total"], c.total);
        EXPECT_EQ(info["pages"], c.pages);
    }
}

TEST_F(DevServerTest, PaymentTermsAnswerEveryTermOrTheOneAskedForAndRefuseAnUnknownId) {
    auto http = connect();
    struct Case {
        const char* body;
        int status;
        std::vector<int64_t> ids;
    };
    // A null id and a missing one both ask for the whole list. An id has to be a JSON integer: the
    // text "4", the fraction 4.5, an array in place of the object and a body that is no JSON give
    // 400, while a well-formed id that is not held gives 404.
    const Case cases[] = {
        {R"({"id":null})", 200, {3, 4, 5}},  // the customer editor's selector
        {R"({})", 200, {3, 4, 5}},
        {R"({"id":4})", 200, {4}},  // a customer saved with 60 days: the
                                    // invoice editor takes the first
        {R"({"id":5})", 200, {5}},
        {R"({"id":99})", 404, {}},
        {R"({"id":"4"})", 400, {}},
        {R"({"id":4.5})", 400, {}},
        {R"([4])", 400, {}},
        {R"(not json)", 400, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto res = http.Post("/api/base/paybackPeriod/list", c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        const Json answer = Json::parse(res->body);
        // The envelope repeats a failure's HTTP status as text, so 404 is expected as "404", but a
        // success has the code "1" and not "200".
        EXPECT_EQ(answer["code"], c.status == 200 ? "1" : std::to_string(c.status));
        std::vector<int64_t> ids;
        // A refused request need not carry a list in "info". The ids then stay empty, which is
        // what the failing cases expect.
        if (answer["info"].is_array())
            for (const auto& term : answer["info"]) ids.push_back(term["id"]);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(DevServerTest, TheReverseGeocodeAnswersThePlacesOfTheAreaAroundThePoint) {
    auto http = connect();
    struct Case {
        const char* query;
        const char* code;
        std::vector<std::string> cities;  // of the places, in order
    };
    // This endpoint answers with "code" and "data", where success is "200" and not "1". A point
    // without places, one outside the areas and a latitude that is no number all succeed with an
    // empty list; one point is there to answer the code "500". A place may name the same city as
    // its neighbour, so the list keeps repeats.
    const Case cases[] = {
        {"lat=-1.2864&lng=36.8172&appKey=k", "200", {"Nairobi", "Nairobi"}},
        {"lat=-1.2901&lng=36.8200&appKey=k", "200", {"Nairobi", "Nairobi"}},  // a few hundred metres off
        {"lat=-1.2676&lng=36.8108&appKey=k", "200", {"Nairobi"}},
        {"lat=3.5&lng=36.0&appKey=k", "200", {}},
        {"lat=-0.0917&lng=34.768&appKey=k", "500", {}},
        {"lat=51.5&lng=-0.12&appKey=k", "200", {}},  // in no area
        {"lat=north&lng=36.8172&appKey=k", "200", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        auto res = http.Get(std::string("/data-bff/api/geo/reverseGeocode?") + c.query);
        ASSERT_TRUE(res);
        const Json body = Json::parse(res->body);
        EXPECT_EQ(body["code"], c.code);
        std::vector<std::string> cities;
        if (body["data"].is_array())
            for (const auto& place : body["data"]) cities.push_back(place["city"]);
        EXPECT_EQ(cities, c.cities);
    }
}

// Both requests go to one path with the same store and differ only in the goods, SKU and unit of
// the body, so different ids can come only from routes told apart by body text.
TEST_F(DevServerTest, ARouteWithABodyTextAnswersOnlyBodiesHoldingIt) {
    auto http = connect();
    const auto promotionIds = [&](const std::string& body) {
        std::vector<int64_t> ids;
        auto res = http.Post("/api/base/storeGoods/promotion", body, "application/json");
        // A request that got no answer gives an empty list, which cannot equal the ids expected
        // below, so the failure still shows.
        if (!res) return ids;
        const auto answer = Json::parse(res->body);
        if (!answer.contains("info") || !answer["info"].is_array()) {
            // The ASSERT macros return without a value and so cannot be used in a lambda that
            // returns a list. ADD_FAILURE records the problem with the body's text, and the return
            // then leaves by hand.
            ADD_FAILURE() << res->body;
            return ids;
        }
        for (const auto& record : answer["info"]) ids.push_back(record["id"].get<int64_t>());
        return ids;
    };
    EXPECT_EQ(promotionIds(R"({"storeId":311,"goodsId":3097,"skuId":50194,"unitId":11})"),
              (std::vector<int64_t>{5201, 5202}));
    EXPECT_EQ(promotionIds(R"({"storeId":311,"goodsId":3301,"skuId":8801,"unitId":12})"),
              (std::vector<int64_t>{5101, 5102}));
}

TEST_F(DevServerTest, ASettlementLowersTheSeededMembersBalanceAndOthersKeepTheirRoutes) {
    auto http = connect();
    // A request without an answer becomes a null value, so the comparison that uses it fails
    // instead of the result being dereferenced.
    const auto info = [](const httplib::Result& res) {
        return res ? Json::parse(res->body)["info"] : Json();
    };
    const auto summary = [&](int64_t member) {
        return info(http.Get("/api/business/posSaleOrder/memberBalanceDueSummary?memberId=" +
                             std::to_string(member)));
    };
    const auto accounts = [&] {
        return info(http.Post("/api/user/pointAccount/batchGetByPosMemberIds", R"({"memberIds":[4401,5002]})",
                              "application/json"));
    };
    const auto settle = [&](const std::string& body) {
        return http.Post("/api/business/posSaleOrder/batchSettleBalanceDue", body, "application/json");
    };
    EXPECT_EQ(summary(5002)["totalBalanceDue"], "120.50");
    EXPECT_EQ(summary(4401)["customerName"], "Amina");  // the seed route's

    // 120.50 owed less 20.5 paid leaves 100.00. The amount is sent with one decimal and the answer
    // has two, so these strings also check the format. The steps depend on each other: the next
    // settlement starts from the 100.00 left here.
    EXPECT_EQ(info(settle(R"({"memberId":5002,"paymentTypeId":1,"amount":"20.5"})"))["remainingAmount"],
              "100.00");
    EXPECT_EQ(summary(5002)["totalBalanceDue"], "100.00");
    EXPECT_EQ(summary(5002)["totalAmountPaid"], "220.50");
    // more than is owed settles the balance only
    EXPECT_EQ(info(settle(R"({"memberId":5002,"paymentTypeId":1,"amount":"150"})"))["successSettleAmount"],
              "100.00");
    // The settlement of 150 took only the 100.00 that was owed, so the balance stops at zero and
    // does not become negative.
    EXPECT_EQ(summary(5002)["totalBalanceDue"], "0.00");
    // Reads both members in one request after the settlements. The answer is expected in the order
    // of the ids asked for, so index 0 is 4401 and index 1 is 5002, and only the second reflects
    // the payments.
    const auto seen = accounts();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]["balanceDue"], "120.50");  // 4401 is the route's
    EXPECT_EQ(seen[1]["balanceDue"], "0.00");
    // An amount that is no number is refused through the code in the envelope.
    EXPECT_EQ(Json::parse(settle(R"({"memberId":5002,"amount":"abc"})")->body)["code"], "500");
    EXPECT_EQ(info(settle(R"({"memberId":4401,"amount":"5"})"))["memberId"], 4401);  // the route's answer
}

// The customer actions change what the customer's info and the customer list answer later.
TEST_F(DevServerTest, TheCustomerActionsShowInTheInfoAndTheListReadAfterThem) {
    auto http = connect();
    const auto post = [&](const char* path, const std::string& body) {
        return Json::parse(http.Post(path, body, "application/json")->body);
    };
    const auto info = [&] { return Json::parse(http.Get("/api/base/customer/info?id=30420")->body); };
    // Looks for the customer on page 1 of the list and gives a null value when no row has its id,
    // which is how the check after the deletion tells that it is gone.
    const auto listed = [&]() -> Json {
        const auto page = post("/api/base/customer/app/record", R"({"page":1,"state":true})");
        for (const auto& row : page["info"]["data"])
            if (row["id"] == 30420) return row;
        return Json();
    };
    EXPECT_EQ(info()["info"]["auditStatus"], 0);
    // The request names no target value: the same call moves the audit status from 0 to 1 here and
    // back to 0 further down. Sending it one time more or less would turn the later expectations
    // round.
    EXPECT_EQ(post("/api/base/customer/updateAuditStatus", R"({"idList":[30420]})")["code"], "1");
    EXPECT_EQ(info()["info"]["auditStatus"], 1);
    EXPECT_EQ(listed()["auditStatus"], 1);
    // The action takes a number, while the customer's info shows the result as a boolean: status 0
    // becomes state false.
    EXPECT_EQ(post("/api/base/customer/updateStatus", R"({"idList":[30420],"status":0})")["code"], "1");
    EXPECT_EQ(info()["info"]["state"], false);
    EXPECT_EQ(post("/api/base/customer/updateAuditStatus", R"({"idList":[30420]})")["code"], "1");
    EXPECT_EQ(info()["info"]["auditStatus"], 0);

    EXPECT_EQ(post("/api/base/customer/destroy", R"({"idList":[30420]})")["code"], "1");
    // A deleted customer is reported with its own business code, and a later action on it gets the
    // same code, so an update does not bring it back.
    EXPECT_EQ(info()["code"], "400000361");
    EXPECT_TRUE(listed().is_null());
    EXPECT_EQ(post("/api/base/customer/updateStatus", R"({"idList":[30420],"status":1})")["code"],
              "400000361");
    EXPECT_EQ(Json::parse(http.Get("/api/base/customer/info?id=30460")->body)["code"], "1");  // others stay

    // a body that names no customer is refused with 400 and changes nothing
    for (const char* path : {"/api/base/customer/destroy", "/api/base/customer/updateAuditStatus",
                             "/api/base/customer/updateStatus"})
        for (const char* body : {"", "not json", "{}", R"({"idList":[]})", R"({"idList":"30460"})",
                                 R"({"idList":[30460,"x"]})", "[30460]"}) {
            // The bodies go from none at all, through broken JSON and a missing, empty or wrongly
            // typed list, to a list mixing a real id with a text and a bare array. The mixed list
            // matters most: it is refused as a whole, so 30460 must not be deleted by the part
            // that was valid.
            SCOPED_TRACE(std::string(path) + " " + body);
            const auto res = http.Post(path, body, "application/json");
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 400);
            EXPECT_EQ(Json::parse(res->body)["message"], "The request does not name a customer");
        }
    // The customer is named properly here, so the refusal is due to the missing status alone.
    EXPECT_EQ(
        http.Post("/api/base/customer/updateStatus", R"({"idList":[30460]})", "application/json")->status,
        400);  // no status to set
    EXPECT_EQ(Json::parse(http.Get("/api/base/customer/info?id=30460")->body)["code"], "1");  // not deleted
}

// The time answer: the seed's fixed time in-process, the wall clock once followed, a set time until
// it is cleared; a text of another form changes nothing.
TEST_F(DevServerTest, TheServerTimeFollowsTheClock) {
    auto http = connect();
    const auto serverTime = [&] {
        return Json::parse(http.Get("/api/pos/posPull/serverTime")->body)["info"].get<std::string>();
    };
    // Gives back the HTTP status of setting the clock. The argument is a JSON value and not a
    // string, so that the cases below can also send a number, and null to clear the set time.
    const auto setClock = [&](const Json& time) {
        return http.Post("/__dev/clock", Json{{"time", time}}.dump(), "application/json")->status;
    };
    // The current local date in the form the server's answer starts with. Ten characters and the
    // terminating zero fit the buffer.
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return std::string(text);
    };
    EXPECT_EQ(serverTime(), "2024-03-05T09:00:00");

    server.followWallClock();
    // The date is taken before and after the request, and either is accepted, so the test does not
    // fail when midnight passes between the two readings.
    const std::string before = today();
    const std::string wall = serverTime();
    const std::string after = today();
    // A time such as "2026-12-30T21:15:07" has 19 characters with the "T" at index 10. The length
    // check is fatal because the index and the substring below depend on it.
    ASSERT_EQ(wall.size(), 19u);
    EXPECT_EQ(wall[10], 'T');
    EXPECT_TRUE(wall.substr(0, 10) == before || wall.substr(0, 10) == after) << wall;

    // The time is set with a space between date and time but answered with a "T".
    EXPECT_EQ(setClock("2026-12-30 21:15:07"), 200);
    EXPECT_EQ(serverTime(), "2026-12-30T21:15:07");
    // One text is in day-first order without seconds, one is in the very form the server answers
    // with, and one value is a number. None is accepted, and the read after each shows that the
    // earlier set time is still in force.
    for (const Json& bad : {Json("30/12/2026 21:15"), Json("2026-12-30T21:15:07"), Json(5)}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_EQ(setClock(bad), 400);
        EXPECT_EQ(serverTime(), "2026-12-30T21:15:07");
    }
    // Null clears the set time. What follows is a running clock, so the test can only say that the
    // answer is no longer the time that was set.
    EXPECT_EQ(setClock(nullptr), 200);
    EXPECT_NE(serverTime(), "2026-12-30T21:15:07");
}

// The price the goods pull gives each goods' unit and the one the price pull gives it are the same:
// the grid shows one price for a goods whether it was read online or from the offline data.
TEST_F(DevServerTest, ThePriceAndPublishPullPricesEveryGoodsAsTheGoodsPullDoes) {
    auto http = connect();
    // Reads one page of up to 500 records from the start. A failed request is recorded and gives
    // an empty array, so that the caller's loops have nothing to walk.
    const auto pulled = [&](const char* path) {
        const auto res =
            http.Post(path, R"({"storeId":311,"lastMaxId":null,"pageSize":500})", "application/json");
        EXPECT_TRUE(res && res->status == 200);
        return res ? Json::parse(res->body)["info"]["offlineData"] : Json::array();
    };
    std::map<int64_t, std::string> goodsPrices;
    // Prices are keyed by SKU and not by goods, as one goods can have several SKUs with prices of
    // their own.
    for (const auto& goods : pulled("/api/pos/posPull/storeGoodsOfflineRecordV3"))
        for (const auto& sku : goods["skuData"]) goodsPrices[sku["skuId"]] = sku["retailPrice"];
    const Json priced = pulled("/api/pos/posPull/offlinePriceAndPublishRecordV3");
    ASSERT_FALSE(priced.empty());
    // Finding each SKU of the price pull among the goods covers one direction only. The count,
    // compared with the number of goods prices at the end, shows that the price pull leaves none
    // out.
    std::size_t compared = 0;
    for (const auto& goods : priced)
        for (const auto& sku : goods["skuList"]) {
            SCOPED_TRACE(sku.dump());
            const auto found = goodsPrices.find(sku["skuId"]);
            ASSERT_NE(found, goodsPrices.end());
            // The prices are texts, and comparing them as numbers lets "10" equal "10.00". Only a
            // difference in value fails.
            EXPECT_EQ(std::stod(sku["retailPrice"].get<std::string>()), std::stod(found->second));
            ++compared;
        }
    EXPECT_EQ(compared, goodsPrices.size());
}

TEST_F(DevServerTest, UnknownPathIsA404Envelope) {
    auto res = connect().Get("/api/no/such/thing");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(Json::parse(res->body)["code"], "404");
}

TEST_F(DevServerTest, FilesAreServedWithOrWithoutLengthAndCutShort) {
    const std::string content(200000, 'x');
    auto http = connect();
    // Setting a file under a name already in use replaces it, so the three parts of this test use
    // one URL and differ only in how the same 200000 bytes are sent.
    server.setFile("a.bin", {.content = content, .chunkSize = 4096});
    auto whole = http.Get("/files/a.bin");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body, content);
    EXPECT_EQ(whole->get_header_value("Content-Length"), std::to_string(content.size()));
    EXPECT_EQ(server.fileUrl("a.bin"), server.origin() + "/files/a.bin");

    // Without a length the client cannot know the size beforehand, yet it must still receive the
    // whole content. The missing header shows that the answer really went out the other way.
    server.setFile("a.bin", {.content = content, .withLength = false});
    auto chunked = http.Get("/files/a.bin");
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->body, content);
    EXPECT_FALSE(chunked->has_header("Content-Length"));

    // Where the break is noticed decides what the client reports: no result at all, or a result
    // with a short body. Both count as cut. The request has a client of its own, which keeps the
    // broken connection apart from the one used afterwards.
    server.setFile("a.bin", {.content = content, .cutAfter = 1000});
    auto cut = connect().Get("/files/a.bin");
    EXPECT_TRUE(!cut || cut->body.size() < content.size());

    EXPECT_EQ(http.Get("/files/none.bin")->status, 404);
}

TEST_F(DevServerTest, FaultsApplyToMatchingRequestsForTheirCount) {
    auto http = connect();
    auto added = http.Post("/__dev/faults", R"({"path":"/api/__dev/echo","status":503,"times":2})",
                           "application/json");
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200);
    // Another path is not touched.
    EXPECT_EQ(http.Get("/api/user/user/passwordExpiryInfo")->status, 200);
    // The fault was set for two requests, so the first two get 503 and the third gets the normal
    // answer. The request to another path in between did not use up one of the two. With no body
    // given, the fault answers with an HTML page, not with the JSON envelope.
    auto first = http.Get("/api/__dev/echo");
    EXPECT_EQ(first->status, 503);
    EXPECT_NE(first->body.find("<html>"), std::string::npos);
    EXPECT_EQ(http.Get("/api/__dev/echo")->status, 503);
    EXPECT_EQ(http.Get("/api/__dev/echo")->status, 200);

    // The path "*" matches a path that was never named, and with no status given the fault answers
    // 200. That makes a case where the status looks fine but the body is not JSON. Deleting the
    // faults brings the seed's answer back.
    server.addFault({.path = "*", .body = "<p>maintenance</p>", .contentType = "text/html"});
    auto html = http.Get("/api/user/user/passwordExpiryInfo");
    EXPECT_EQ(html->status, 200);
    EXPECT_EQ(html->body, "<p>maintenance</p>");
    ASSERT_EQ(http.Delete("/__dev/faults")->status, 200);
    EXPECT_EQ(Json::parse(http.Get("/api/user/user/passwordExpiryInfo")->body)["code"], "1");
}

// One path, two answers told apart by a parameter; a fault of one parameter leaves the other alone.
TEST_F(DevServerTest, QueryParametersChooseTheRouteAndTheFault) {
    auto http = connect();
    const std::string path = "/api/base/printConfig/getConfigByType";
    // Gives the module the answer names, or "failed" for a missing answer or a status other than
    // 200, so one helper serves both the plain and the faulted requests.
    const auto moduleOf = [&](const std::string& module) {
        auto res = http.Get(path + "?module=" + module + "&type=2");
        return res && res->status == 200 ? Json::parse(res->body)["info"].value("module", "")
                                         : std::string("failed");
    };
    EXPECT_EQ(moduleOf("sale_order_return_invoice"), "sale_order_return_invoice");
    EXPECT_EQ(moduleOf("sale_order_invoice"), "sale_order_invoice");

    auto added = http.Post(
        "/__dev/faults", R"({"path":")" + path + R"(","query":{"module":"sale_order_invoice"},"status":500})",
        "application/json");
    ASSERT_TRUE(added && added->status == 200);
    // The fault names only the module while the request also sends a type. A fault therefore
    // matches when its own parameters agree, whatever else the request carries.
    EXPECT_EQ(moduleOf("sale_order_invoice"), "failed");
    EXPECT_EQ(moduleOf("sale_order_return_invoice"), "sale_order_return_invoice");
}

// A held request waits until it is released, then answers as its fault says; stop() ends it too.
TEST_F(DevServerTest, AHeldRequestAnswersOnlyOnceReleased) {
    server.addFault({.path = "/api/__dev/echo", .status = 502, .times = 1, .hold = true});
    // Written by the client thread and read by this one, so it has to be atomic. A request that
    // fails altogether stores -1, which keeps it apart from the 0 of a request still waiting.
    std::atomic<int> status{0};  // 0 while no answer came
    std::thread client([&] {
        auto res = connect().Get("/api/__dev/echo");
        status = res ? res->status : -1;
    });
    // Waits until the server holds the request, polling every 10 ms at most 1000 times, or about
    // 10 seconds. Going on earlier could let the request below arrive first and take the single
    // use of the fault.
    for (int i = 0; i < 1000 && server.heldRequests() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server.heldRequests(), 1);
    // a later request is answered while the first one is still held
    auto later = connect().Get("/api/__dev/echo");
    ASSERT_TRUE(later);
    // The held request has already used the fault's one application, so this one gets the normal
    // answer. The status still being 0 shows that the first was waiting all the while.
    EXPECT_EQ(later->status, 200);
    EXPECT_EQ(status, 0);
    // The release must come before the join, since the client thread ends only with its answer.
    // Only after the join is the status sure to be written.
    server.releaseHeld();
    client.join();
    EXPECT_EQ(status, 502);
    EXPECT_EQ(server.heldRequests(), 0);

    // This request is never released: stop() has to end it. There is no status to compare, as the
    // check is that the join returns at all.
    server.addFault({.path = "/api/__dev/echo", .hold = true});
    std::thread stopped([&] { connect().Get("/api/__dev/echo"); });
    for (int i = 0; i < 1000 && server.heldRequests() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    server.stop();
    stopped.join();
}

// Tests release a request as soon as they see it recorded: that release must not be lost.
TEST_F(DevServerTest, AReleaseRightAfterTheRequestIsSeenLetsItGo) {
    // The order of recording, holding and releasing depends on how the threads are scheduled, so
    // one pass could succeed by luck. Twenty rounds make a lost release far more likely to show.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // The wait below ends as soon as any request is recorded. Without clearing, it would see
        // the request of the round before and release too early.
        server.clearRequests();
        server.addFault({.path = "/api/__dev/echo", .status = 502, .times = 1, .hold = true});
        std::atomic<int> status{0};
        std::thread client([&] {
            auto res = connect().Get("/api/__dev/echo");
            status = res ? res->status : -1;
        });
        while (server.requests().empty()) std::this_thread::yield();
        EXPECT_EQ(server.heldRequests(), 1);  // held from the moment it is recorded
        // The release comes with no pause after the request is seen. Were a request recorded first
        // and held a moment later, this call could fall in between, and the join below would wait
        // for an answer that does not come.
        server.releaseHeld();
        client.join();
        EXPECT_EQ(status, 502);
    }
}

TEST_F(DevServerTest, DroppedConnectionEndsTheAnswerEarly) {
    server.addFault({.path = "/api/__dev/echo", .drop = true});
    auto res = connect().Get("/api/__dev/echo");
    // A dropped connection leaves the client without a response, which is different from a
    // response with an error status.
    EXPECT_FALSE(res);
}

TEST_F(DevServerTest, EchoAndRecordShowTheRequestAsSent) {
    // A part without a file name is a plain form field and shows up under "fields"; the one with a
    // file name shows up under "files", with its size in bytes, 3 for "abc".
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
    // The recorded path leaves out the query that was sent with it. The header is sent in lower
    // case and asked for with a capital, so the lookup must ignore case, as HTTP header names do.
    EXPECT_EQ(recorded[0].path, "/api/__dev/echo");
    EXPECT_EQ(recorded[0].header("Authorization").value_or(""), "Bearer t");
}

TEST_F(DevServerTest, BytesThatAreNotUtf8AreAnsweredWithReplacement) {
    auto http = connect();
    // The length is given because the bytes include a zero, at which a plain C string would end:
    // two bytes that are invalid in UTF-8, the zero, another invalid one and three letters make 7.
    const std::string bytes("\xFF\xFE\x00\x89PNG", 7);
    // Invalid bytes arrive in the body and, once decoded, in the query. nlohmann's dump() throws
    // on invalid UTF-8 by default, so an answer that repeats such text has to replace the bytes to
    // be sent at all.
    auto echoed = http.Post("/api/__dev/echo?name=%FF", bytes, "application/octet-stream");
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->status, 200);
    EXPECT_NE(echoed->body.find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD

    auto listed = http.Get("/__dev/requests");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->status, 200);
    // The list has the echo request only, and not the request that asks for the list.
    EXPECT_EQ(Json::parse(listed->body)["info"].size(), 1u);

    // The decoded path is not valid UTF-8 either, and it must still lead to the ordinary 404
    // envelope.
    auto missing = http.Get("/api/no%FFsuch");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(Json::parse(missing->body)["code"], "404");
}

TEST_F(DevServerTest, SubsequentPaymentsAreBookedOncePerRequestIdAndSavesAnswerTheHeldSale) {
    auto http = connect();
    auto first = http.Get("/api/pos/posOrder/order/subsequentPayment/uuid");
    auto second = http.Get("/api/pos/posOrder/order/subsequentPayment/uuid");
    ASSERT_TRUE(first && second);
    // Each read of this route hands out a new id. The client sends it along with the payment, and
    // that lets a repeated post be recognised.
    const auto id = Json::parse(first->body)["info"].get<std::string>();
    EXPECT_NE(id, Json::parse(second->body)["info"].get<std::string>());

    const std::string body = R"({"orderId":60512,"settlementList":[],"uuid":")" + id + R"("})";
    // Posts the very same body twice, as a client would after losing the first answer. Both posts
    // succeed, and the ledger shows one payment with two posts.
    for (int i = 0; i < 2; ++i) {
        auto res = http.Post("/api/pos/posOrder/order/subsequentPayment", body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(Json::parse(res->body)["info"]["id"], 60512);
    }
    // A payment without a request id could not be told from a repeat, so it is refused and does
    // not enter the ledger checked below.
    auto refused =
        http.Post("/api/pos/posOrder/order/subsequentPayment", R"({"orderId":60512})", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(Json::parse(refused->body)["code"], "400");
    const auto payments = server.subsequentPaymentLedger();
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].requestId, id);
    EXPECT_EQ(payments[0].posts, 2);

    // a repeated order save answers the first booking's id, amount and points, and records each request id
    for (const char* requestId : {"12-1", "12-2"}) {
        // The body is put together from pieces: the first part ends inside the opening quote of
        // the request id, and the quote and both closing braces follow it. The two posts differ in
        // nothing but that id.
        const std::string order =
            std::string(R"({"form":{"number":"PS-7","actual":"10.00","pointDeductPoints":500,)"
                        R"("pointDeductAmount":"5.00","paymentRequestId":")") +
            requestId + "\"}}";
        auto res = http.Post("/api/pos/posOrder/order/save", order, "application/json");
        ASSERT_TRUE(res);
        const Json info = Json::parse(res->body)["info"];
        EXPECT_EQ(info["number"], "PS-7");
        EXPECT_EQ(info["actual"], "10.00");
        EXPECT_EQ(info["pointDeductPoints"], 500);
        EXPECT_EQ(info["pointDeductAmount"], "5.00");
    }
    const auto ledger = server.orderLedger();
    // Orders are told apart by their number and not by the payment request id, so two posts of
    // "PS-7" are one entry that lists both ids in the order they came.
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].paymentRequestIds, (std::vector<std::string>{"12-1", "12-2"}));
}

TEST_F(DevServerTest, TheOrderLedgerHoldsEachNumberOnceAndCountsItsPosts) {
    auto http = connect();
    const std::string first = R"({"form":{"number":"PS-1","total":"10.00"}})";
    const std::string again = R"({"form":{"number":"PS-1","total":"99.00"}})";
    // The last element is made a std::string explicitly because the elements of a braced list in a
    // range loop must all have the same type.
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
    // Three posts were accepted for two numbers. The two bodies of "PS-1" have different totals,
    // so comparing the stored body shows that the first was kept and not overwritten.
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
    // A null id is replaced by a number from the server and a missing member number is filled in,
    // while the name sent comes back as it was.
    EXPECT_TRUE(fresh["id"].is_number_integer());
    EXPECT_FALSE(fresh["number"].get<std::string>().empty());
    EXPECT_EQ(fresh["name"], "Ama");
    const Json known = Json::parse(
        http.Post("/api/user/posMember/pushMember", R"({"id":"4002","number":"V9"})", "application/json")
            ->body)["info"];
    // The id was sent as the text "4002" and comes back as an integer, with the number unchanged.
    EXPECT_EQ(known["id"], 4002);
    EXPECT_EQ(known["number"], "V9");
}

TEST_F(DevServerTest, AHoldAfterTheAnswerKeepsTheReplyButTheOrderIsStored) {
    // The hold lasts 5 seconds and the client waits 0.3, so the client is sure to give up first.
    // This is the case where a sale was stored but its answer never arrived.
    server.addFault({.path = "/api/pos/posOrder/order/save", .holdAfterMs = 5000, .times = 1});
    auto http = connect();
    http.set_read_timeout(0, 300000);  // 0.3 s: the client gives up while the server holds
    auto res = http.Post("/api/pos/posOrder/order/save", R"({"form":{"number":"PS-9"}})", "application/json");
    EXPECT_FALSE(res);
    // The order is already in the ledger while its answer is still held, so the hold comes after
    // the request was handled and not before.
    ASSERT_EQ(server.orderLedger().size(), 1u);
    EXPECT_EQ(server.orderLedger()[0].number, "PS-9");
}

TEST_F(DevServerTest, NetworkAwayRefusesConnectionsUntilItIsBackOnTheSamePort) {
    const int port = server.port();
    ASSERT_TRUE(server.setNetworkAway(true));
    auto refused = connect().Get("/api/__dev/echo");
    ASSERT_FALSE(refused);
    // The error must be a refused connection and not a timeout, since a client may treat the two
    // differently. This is what a machine that cannot reach the server sees at once.
    EXPECT_EQ(refused.error(), httplib::Error::Connection);
    ASSERT_TRUE(server.setNetworkAway(false));
    // The port must not change over the outage, because clients keep the address they were given
    // at the start.
    EXPECT_EQ(server.port(), port);
    auto back = connect().Get("/api/__dev/echo");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 200);
}

// A body goes with every method, and the connection stays usable for the next request.
TEST_F(DevServerTest, RecordsBodiesOfEveryMethodAndTheMultipartParts) {
    auto http = connect();
    // The requests share one connection. If the server left the body of a GET or OPTIONS unread,
    // those bytes would be taken for the start of the next request, and the following round would
    // fail.
    http.set_keep_alive(true);
    for (const char* method : {"GET", "OPTIONS", "DELETE", "GET"}) {
        SCOPED_TRACE(method);
        // The request is built by hand because the client's Get and Options calls take no body.
        httplib::Request req;
        req.method = method;
        req.path = "/api/__dev/echo?x=1";
        req.body = R"({"a":1})";
        req.set_header("Content-Type", "application/json");
        auto res = http.send(req);
        ASSERT_TRUE(res);
        const Json echo = Json::parse(res->body)["info"];
        EXPECT_EQ(echo["method"], method);
        EXPECT_EQ(echo["body"], R"({"a":1})");
        // The client never sent this header, so finding it in the echo would mean that it was
        // added on the way to the handler.
        EXPECT_FALSE(echo["headers"].contains("x-dev-method"));
    }
    httplib::MultipartFormDataItems items = {{"file", "a\0b", "shelf.png", "image/png"},
                                             {"kind", "photo", "", ""}};
    // The initialiser above takes a C string, which ends at the zero byte and leaves just "a". The
    // content is set again with its length so that all three bytes are sent.
    items[0].content = std::string("a\0b", 3);
    ASSERT_TRUE(http.Post("/api/__dev/echo", items));

    const auto recorded = server.requests();
    // Four requests came from the loop and one is the multipart post, so index 4 below is the one
    // with parts. The parts are expected in the order they were sent.
    ASSERT_EQ(recorded.size(), 5u);
    EXPECT_EQ(recorded[0].method, "GET");
    EXPECT_EQ(recorded[0].body, R"({"a":1})");
    EXPECT_EQ(recorded[0].query, (std::map<std::string, std::string>{{"x", "1"}}));
    const auto& parts = recorded[4].parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].filename, "shelf.png");
    EXPECT_EQ(parts[0].contentType, "image/png");
    EXPECT_EQ(parts[0].content, std::string("a\0b", 3));
    EXPECT_EQ(parts[1].name, "kind");
    EXPECT_EQ(parts[1].content, "photo");

    auto listed = http.Get("/__dev/requests");
    ASSERT_TRUE(listed);
    const Json list = Json::parse(listed->body)["info"];
    EXPECT_EQ(list[0]["query"]["x"], "1");
    EXPECT_EQ(list[4]["parts"][0]["filename"], "shelf.png");
}

// The shipped seed is one a new user can sell with: a cashier with the codes the app checks, goods
// with barcodes, specifications and serial numbers, members among the pulled customers with
// coupons and points, a cash method and an online one whose payment the server confirms.
TEST_F(DevServerTest, TheShippedSeedIsOneANewUserCanSellWith) {
    auto http = connect();
    // Reads a route and gives its "info". A missing answer is recorded with its path and becomes
    // null, so the test goes on and can report more than the first problem.
    const auto info = [&http](const std::string& method, const std::string& path, const std::string& body) {
        auto res = method == "GET" ? http.Get(path) : http.Post(path, body, "application/json");
        EXPECT_TRUE(res) << path;
        if (!res) return Json();
        EXPECT_EQ(res->status, 200) << path;
        return Json::parse(res->body)["info"];
    };

    const Json user = info("GET", "/api/user/user/posInfo", "");
    std::set<std::string> codes;
    for (const auto& code : user["permissions"]) codes.insert(code.get<std::string>());
    for (const char* needed :
         {"posCashier_see", "posOrders_see", "posRefund_see", "pos_member_view", "pos_deduction_points"})
        EXPECT_TRUE(codes.contains(needed)) << needed;

    // goods: barcodes on every sku, goods with a specification choice, serial goods with numbers
    const Json goods = info("POST", "/api/pos/posPull/storeGoodsOfflineRecordV3", "{}")["offlineData"];
    std::set<int64_t> serialSkus;
    int withSpecifications = 0;
    int priceDrops = 0;
    for (const auto& g : goods) {
        // The serial flag belongs to the goods while the numbers below point to a SKU, so the SKU
        // ids of serial goods are gathered here. The discount rate is read as an integer, because
        // its default is one.
        for (const auto& sku : g["skuData"]) {
            EXPECT_FALSE(sku.value("barcode", std::string()).empty());
            if (g["spuData"].value("serial", false)) serialSkus.insert(sku["skuId"].get<int64_t>());
            if (sku.value("isPriceDrop", false) && sku.value("priceDropDiscountRate", 0) > 0) ++priceDrops;
        }
        // A goods counts as having a choice only when it is marked so and also has at least two
        // SKUs, since one SKU would leave nothing to choose.
        if (g["spuData"].value("attributeType", 0) == 1 && g["skuData"].size() > 1) ++withSpecifications;
    }
    EXPECT_GT(withSpecifications, 0);
    EXPECT_GT(priceDrops, 0);
    const Json serials = info("POST", "/api/pos/posPull/getPosInvSerialStockV2", "{}")["offlineData"];
    // An empty list would let the loop below pass unchecked. In that loop the field
    // goodSpecificsInfoId is matched against SKU ids, not goods ids.
    ASSERT_FALSE(serials.empty());
    for (const auto& serial : serials)
        EXPECT_TRUE(serialSkus.contains(serial["goodSpecificsInfoId"].get<int64_t>())) << serial.dump();

    // members: the first pulled ones hold coupons and points
    std::map<int64_t, std::string> pulled;
    const Json members = info("POST", "/api/user/posMember/incrPullMemberV2", "{}")["offlineData"];
    // The phone is kept with the id because the online payment further down uses it as the paying
    // account.
    for (const auto& m : members) pulled[m["id"].get<int64_t>()] = m["phone"].get<std::string>();
    int withCoupons = 0;
    for (const int64_t member : {5001, 5002}) {
        SCOPED_TRACE(member);
        ASSERT_TRUE(pulled.contains(member));
        const Json coupons =
            info("POST", "/api/business/posSaleOrder/coupon/list",
                 Json{{"customerId", member}, {"orderAmount", "500"}, {"skuIds", {50000}}}.dump());
        // A true adds 1, so a total of 2 after the two members means that both have at least one
        // coupon they can use.
        withCoupons += !coupons["availableCoupons"].empty();
        // a coupon for all products applies to every SKU of the sale asked about
        for (const auto& coupon : coupons["availableCoupons"])
            EXPECT_EQ(coupon["applicableSkuIds"], Json::array({50000})) << coupon.dump();
    }
    EXPECT_EQ(withCoupons, 2);
    const Json accounts =
        info("POST", "/api/user/pointAccount/batchGetByPosMemberIds", R"({"memberIds":[5001]})");
    EXPECT_EQ(accounts.size(), 1u) << "only the account asked for: " << accounts.dump();
    const auto account =
        std::find_if(accounts.begin(), accounts.end(), [](const Json& a) { return a["memberId"] == 5001; });
    ASSERT_NE(account, accounts.end());
    EXPECT_GT((*account)["pointAccount"]["availablePoints"].get<int64_t>(), 0);

    // payment methods: cash and an online one, both enabled; a member's online payment is confirmed
    bool cash = false;
    bool online = false;
    const Json methods = info("GET", "/api/user/posUserRetailStore/getStorePayType", "");
    for (const auto& method : methods) {
        // A disabled method must not count, as it would make the seed seem to offer a way to pay
        // that the user cannot choose.
        if (method["status"] != 1) continue;
        cash = cash || method["paymentType"] == 0;
        online = online || method["paymentType"] == 1;
    }
    EXPECT_TRUE(cash);
    EXPECT_TRUE(online);
    const Json created =
        info("POST", "/api/pos/posPayment/online/save",
             Json{{"businessNumber", "SEED-1"}, {"payAccount", pulled.at(5001)}, {"amount", "10"}}.dump());
    ASSERT_TRUE(created.contains("id"));
    // Starts as an empty object because value() throws on null. The status is read up to three
    // times and reading stops at 301, so a confirmation may come on a later read but must be there
    // by the third.
    Json status = Json::object();
    for (int read = 0; read < 3 && status.value("payStatus", 0) != 301; ++read)
        status = info(
            "GET", "/api/pos/posPayment/online/info?id=" + std::to_string(created["id"].get<int64_t>()), "");
    EXPECT_EQ(status["payStatus"], 301);

    // the dev flavor's connectivity probe: a GET of the API base
    auto base = http.Get("/api");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->status, 200);
}

TEST(DevServerSeed, MissingSeedFolderRefusesToStart) {
    devserver::DevServer server("/nonexistent/seed");
    // A missing folder is reported through the return value 0 and not through an exception, the
    // same sign the main fixture checks for.
    EXPECT_EQ(server.start(), 0);
}

// The server reads some seed files only when first asked, so a broken one would show late.
TEST(DevServerSeed, EveryShippedSeedFileParses) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(devserver::DevServer::defaultSeedDir())) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The parse gives a discarded value instead of throwing, so a broken file is reported by
        // its name and the loop goes on to the remaining ones.
        EXPECT_FALSE(Json::parse(in, nullptr, false).is_discarded());
        ++files;
    }
    // Makes sure the folder was really read; an empty or wrong folder would otherwise pass.
    EXPECT_GT(files, 100);
}

// The picker's quick add reads a goods by "crmAppGoodsInfo", its own sheet by "V2": both tax it alike.
TEST(DevServerSeed, TheQuickAddAndTheSheetOfAGoodsTaxItAlike) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    for (const char* goods : {"5603", "5605", "5701", "5702", "5703"}) {
        SCOPED_TRACE(goods);
        const auto spu = [&](const std::string& read) {
            const auto res = http.Get("/api/base/goods/" + read + "?goodsId=" + goods);
            return res ? Json::parse(res->body, nullptr, false)["info"]["spuData"] : Json();
        };
        const Json quick = spu("crmAppGoodsInfo"), sheet = spu("crmAppGoodsInfoV2");
        // Both reads must give an object first. Two missing answers would be equal to each other
        // and let the comparison below pass without having compared a tax.
        ASSERT_TRUE(quick.is_object() && sheet.is_object());
        // A key absent from one of the two becomes null, so it is a difference when the other has
        // it and no difference when both lack it.
        for (const char* key : {"saleTaxRate", "saleTaxTypeData", "saleTaxSelectionData"})
            EXPECT_EQ(quick.value(key, Json()), sheet.value(key, Json())) << key;
    }
}

// A seed folder of one route answered from a file, written afresh for each case.
class DevServerOwnSeed : public ::testing::Test {
protected:
    // The folder's name has the process id and the test's name in it, so tests running side by
    // side do not write into each other's seed. Leftovers under the same name are removed first,
    // and answer.json is not written here: the tests decide when it exists.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pavu-devserver-seed-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        write("routes.json", R"([{"method": "GET", "path": "/api/own/answer", "file": "answer.json"}])");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before a server can read it.
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << text;
    }
    // The body and status of the route's answer from a server started on the folder now.
    std::pair<int, Json> answer() const {
        devserver::DevServer server(dir);
        // The first value of the pair is 0 when the server did not start and -1 when it gave no
        // response; otherwise it is the HTTP status. A body that does not parse comes back as a
        // discarded value.
        if (server.start() == 0) return {0, Json()};
        httplib::Client http("127.0.0.1", server.port());
        auto res = http.Get("/api/own/answer");
        if (!res) return {-1, Json()};
        return {res->status, Json::parse(res->body, nullptr, false)};
    }
    std::filesystem::path dir;
};

TEST_F(DevServerOwnSeed, AFileChangedBetweenTwoServersOfOneProcessIsReadAgain) {
    write("answer.json", R"({"round": 1})");
    // The file holds only the payload, and the server puts it under "info" of the envelope.
    EXPECT_EQ(answer().second["info"]["round"], 1);
    write("answer.json", R"({"round": 2})");
    EXPECT_EQ(answer().second["info"]["round"], 2);
    // A route can hold its answer directly under "info" instead of naming a file. answer.json
    // still says 2, so a 3 shows that the routes file was read anew as well.
    write("routes.json", R"([{"method": "GET", "path": "/api/own/answer", "info": {"round": 3}}])");
    EXPECT_EQ(answer().second["info"]["round"], 3);
}

TEST_F(DevServerOwnSeed, AFeaturesRouteFileAnswersBeforeTheGeneralOneAndABrokenOneRefusesToStart) {
    write("answer.json", R"({"round": 1})");
    std::filesystem::create_directories(dir / "routes.d");
    // The file named "b" is written before the one named "a", yet the second is expected to win,
    // which points to the names and not to the time of writing as the order.
    write("routes.d/b_feature.json",
          R"([{"method": "GET", "path": "/api/own/answer", "info": {"round": 3}}])");
    write("routes.d/a_feature.json",
          R"([{"method": "GET", "path": "/api/own/answer", "info": {"round": 2}}])");
    // Three files answer this path: the general one with 1, "a" with 2 and "b" with 3.
    EXPECT_EQ(answer().second["info"]["round"], 2);
    // The two other files are still good, but one broken route file is enough to keep the server
    // from starting, so the fault cannot go unnoticed behind an older answer.
    write("routes.d/a_feature.json", R"([{"method": "GET", )");
    EXPECT_EQ(answer().first, 0);
}

TEST_F(DevServerOwnSeed, AMissingFileRefusesToStartAndABrokenOneAnswersAnError) {
    // No answer.json exists yet, so the missing file is found at the start. A file that exists but
    // does not parse is found only when its route is asked, which gives a 500 and leaves the
    // server running.
    EXPECT_EQ(answer().first, 0);
    write("answer.json", R"({"round": )");
    const auto [status, body] = answer();
    EXPECT_EQ(status, 500);
    EXPECT_EQ(body["message"], "the seed file of this route does not parse");
}

}  // namespace

namespace {

// One request to a pull route and the page it should give. The list has two ids, the first and the
// last of the page, unless count is 0, in which case it is empty and must not be indexed.
struct PageCase {
    const char* name;
    const char* body;
    std::vector<int64_t> firstAndLastIds;  // empty: an empty page
    size_t count;
};

// Takes the ids in the order of the page, so that callers can check the sorting too.
std::vector<int64_t> goodsIds(const Json& page) {
    std::vector<int64_t> ids;
    for (const auto& record : page["offlineData"]) ids.push_back(record["spuData"]["id"].get<int64_t>());
    return ids;
}

}  // namespace

// The seed goods page is served after the request's cursor, as the real pull answers.
TEST_F(DevServerTest, PullRoutesAnswerPagesAfterTheCursor) {
    // The cursor is exclusive: after 90009 a page of 10 runs from 90010 to 90019, and after 90050
    // a page of 3 runs from 90051 to 90053. Without a size the page has 100 records. Both "size"
    // and "pageSize" are understood, and a stored time leaves out records not changed after it, so
    // 10:01:00 begins at 90002.
    const PageCase cases[] = {
        {"no cursor", "{}", {90000, 90099}, 100},
        {"page size", R"({"size":10,"lastMaxId":null})", {90000, 90009}, 10},
        {"after the last id", R"({"size":10,"lastMaxId":90009})", {90010, 90019}, 10},
        {"the serial pull's size key", R"({"pageSize":3,"lastMaxId":90050})", {90051, 90053}, 3},
        {"past the end", R"({"lastMaxId":90099})", {}, 0},
        {"changed after the stored time",
         R"({"lastUpdateTime":"2024-03-05 10:01:00","size":2})",
         {90002, 90003},
         2},
        {"nothing changed since", R"({"lastUpdateTime":"2030-01-01 00:00:00"})", {}, 0},
    };
    auto http = connect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto res = http.Post("/api/pos/posPull/storeGoodsOfflineRecordV3", c.body, "application/json");
        ASSERT_TRUE(res);
        const Json body = Json::parse(res->body);
        EXPECT_EQ(body["code"], "1");
        EXPECT_EQ(body["info"]["serverTime"], "2024-03-05 10:15:00");
        const auto ids = goodsIds(body["info"]);
        // The check is fatal so that front() and back() are not called on an empty list below.
        ASSERT_EQ(ids.size(), c.count);
        if (c.count) {
            EXPECT_EQ(ids.front(), c.firstAndLastIds[0]);
            EXPECT_EQ(ids.back(), c.firstAndLastIds[1]);
            EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        }
    }
    // a body that does not parse asks for no page: refused, as on every other route
    const auto unreadable =
        http.Post("/api/pos/posPull/storeGoodsOfflineRecordV3", "not json", "application/json");
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->status, 400);
}

// Generated goods and serials: every id once, in order, across pages; the same records each time.
TEST_F(DevServerTest, GeneratedPullsPageThroughEveryRecordOnce) {
    // A feed set for a path takes the place of the seed's answer there, so the numbers below do
    // not depend on the seed.
    server.setPullFeed(devserver::kGoodsPullPath, devserver::PullFeed::generatedGoods(250));
    server.setPullFeed(devserver::kSerialPullPath, devserver::PullFeed::generatedSerials(120));
    auto http = connect();
    // The two pulls differ in the name of their size field and in where a record keeps its id, so
    // both are given as data, the id as a JSON pointer.
    struct Feed {
        const char* path;
        const char* sizeKey;
        const char* idPointer;
        int64_t count;
    };
    for (const Feed& feed : {Feed{devserver::kGoodsPullPath, "size", "/spuData/id", 250},
                             Feed{devserver::kSerialPullPath, "pageSize", "/id", 120}}) {
        SCOPED_TRACE(feed.path);
        std::vector<int64_t> ids;
        std::vector<size_t> pageSizes;
        std::set<std::string> barcodes;
        Json lastMaxId = nullptr;
        // The loop normally ends at the first empty page. The limit of ten keeps a server that
        // ignores the cursor from making it run forever.
        for (int guard = 0; guard < 10; ++guard) {
            const Json request = {{feed.sizeKey, 100}, {"lastMaxId", lastMaxId}, {"lastUpdateTime", nullptr}};
            auto res = http.Post(feed.path, request.dump(), "application/json");
            ASSERT_TRUE(res);
            const Json page = Json::parse(res->body)["info"];
            EXPECT_EQ(page["serverTime"], "2024-03-05 12:00:00");
            // The size is noted before the loop is left, so the list ends with the 0 of the empty
            // page, which the expected sizes have too.
            pageSizes.push_back(page["offlineData"].size());
            if (page["offlineData"].empty()) break;
            for (const auto& record : page["offlineData"]) {
                ids.push_back(record[Json::json_pointer(feed.idPointer)].get<int64_t>());
                if (record.contains("skuData")) {
                    EXPECT_GE(record["skuData"].size(), 1u);
                    EXPECT_LE(record["skuData"].size(), 3u);
                    for (const auto& sku : record["skuData"])
                        barcodes.insert(sku["barcode"].get<std::string>());
                }
            }
            // The last id of this page becomes the cursor of the next. A page that was not in
            // ascending order would make records repeat or go missing.
            lastMaxId = ids.back();
        }
        std::vector<size_t> expectedSizes;
        // For 250 records this gives 100, 100 and 50, and for 120 it gives 100 and 20; the closing
        // 0 is added after the loop.
        for (int64_t left = feed.count; left > 0; left -= 100)
            expectedSizes.push_back(std::min<int64_t>(left, 100));
        expectedSizes.push_back(0);
        EXPECT_EQ(pageSizes, expectedSizes);
        std::vector<int64_t> expected(static_cast<size_t>(feed.count));
        // The expected ids are 1 up to the count, so one comparison shows that none is missing,
        // repeated or out of order across the pages.
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(ids, expected);
        if (feed.idPointer == std::string("/spuData/id")) {
            EXPECT_EQ(barcodes.size(), 500u);  // one to three SKUs each, every barcode its own
        }
    }
    // Two feeds are built separately from the same count, so equal pages mean that the records
    // depend on nothing random or left over from an earlier feed.
    EXPECT_EQ(devserver::PullFeed::generatedGoods(3)->page("{}"),
              devserver::PullFeed::generatedGoods(3)->page("{}"));
}

// A fault that names a text of the body touches only the requests of that one member.
TEST(DevServerBodyFaultTest, AFaultWithBodyTextAppliesOnlyToRequestsCarryingIt) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    const std::string path = "/api/business/posSaleOrder/getMemberSaleActualAmount";
    // The fault's answer is itself JSON inside a JSON string, hence the escaped quotes.
    auto added = http.Post(
        "/__dev/faults",
        R"({"path":")" + path +
            R"(","bodyContains":"[4402]","body":"{\"code\":\"1\",\"info\":[{\"customerId\":4402,\"actual\":\"9.00\"}]}"})",
        "application/json");
    ASSERT_TRUE(added && added->status == 200);
    const auto actualOf = [&](const std::string& body) {
        auto res = http.Post(path, body, "application/json");
        return res && res->status == 200 ? Json::parse(res->body)["info"][0]["actual"].get<std::string>()
                                         : std::string("failed");
    };
    // The first request does not hold the text and gets the seed's 350.00, the second holds it and
    // gets 9.00. The third has 44020, which begins with the same digits, but the brackets in the
    // searched text keep it from matching.
    EXPECT_EQ(actualOf(R"({"ids":[4401]})"), "350.00");
    EXPECT_EQ(actualOf(R"({"ids":[4402]})"), "9.00");
    EXPECT_EQ(actualOf(R"({"ids":[44020]})"), "350.00");
}

// Google's endpoints of the desktop sign-in: a code is issued for a PKCE challenge and exchanged
// once, only by the client it was issued to, with the verifier of that challenge.
TEST(DevServerGoogleOAuthTest, ACodeIsExchangedOnceForItsVerifierAndClient) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    server.googleOAuth().setClient("desk.apps.googleusercontent.com", "s3cret");
    httplib::Client http("127.0.0.1", server.port());
    // S256 of "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk", the example verifier of the PKCE standard
    const std::string challenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";
    // Asks for a code with the given challenge; an empty one stands for a request without proof.
    // The client does not follow redirects by default, so the 302 and its Location can be read by
    // the test.
    const auto authorize = [&](const std::string& withChallenge) {
        return http.Get(
            "/o/oauth2/v2/"
            "auth?client_id=desk.apps.googleusercontent.com&redirect_uri=http%3A%2F%2F127.0.0.1%3A8000%2F"
            "&response_type=code&scope=email&state=st&code_challenge=" +
            withChallenge + "&code_challenge_method=S256");
    };
    // Cuts the code out of the redirect target: 5 is the length of "code=", and the code ends at
    // the next "&". In "?code=abc&state=st" the find gives 1 and the "&" stands at 9, so 9 - 1 - 5
    // = 3 characters from index 6 are taken.
    const auto codeOf = [](const httplib::Result& answer) {
        const std::string location = answer->get_header_value("Location");
        const auto at = location.find("code=");
        return location.substr(at + 5, location.find('&', at) - at - 5);
    };
    // The redirect target sent here is the same one the code was asked for with. Only the code,
    // the client's password and the verifier vary, so a refusal below comes from one of these
    // three.
    const auto exchange = [&](const std::string& code, const std::string& secret,
                              const std::string& verifier) {
        return http.Post("/token",
                         "grant_type=authorization_code&code=" + code +
                             "&client_id=desk.apps.googleusercontent.com&client_secret=" + secret +
                             "&redirect_uri=http%3A%2F%2F127.0.0.1%3A8000%2F&code_verifier=" + verifier,
                         "application/x-www-form-urlencoded");
    };
    const std::string verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";

    EXPECT_EQ(authorize("")->status, 400);
    auto first = authorize(challenge);
    ASSERT_EQ(first->status, 302);
    EXPECT_EQ(first->get_header_value("Location").rfind("http://127.0.0.1:8000/?code=", 0), 0u);
    EXPECT_NE(first->get_header_value("Location").find("&state=st"), std::string::npos);
    const std::string code = codeOf(first);
    EXPECT_EQ(Json::parse(exchange(code, "wrong", verifier)->body)["error"], "invalid_client");
    EXPECT_EQ(Json::parse(exchange(code, "s3cret", "another-verifier")->body)["error"], "invalid_grant");
    // a refused verifier spends the code
    EXPECT_EQ(Json::parse(exchange(code, "s3cret", verifier)->body)["error"], "invalid_grant");

    // The first code is spent by now, so the successful exchange needs a new one.
    const std::string second = codeOf(authorize(challenge));
    const auto tokens = exchange(second, "s3cret", verifier);
    ASSERT_EQ(tokens->status, 200);
    const Json answer = Json::parse(tokens->body);
    EXPECT_EQ(answer["token_type"], "Bearer");
    const std::string idToken = answer["id_token"];
    // Two dots divide a JWT into its three parts. The contents of the parts are not checked here.
    EXPECT_EQ(std::count(idToken.begin(), idToken.end(), '.'), 2);
    // The refused attempts above are not counted, only the one that gave tokens. The last line
    // repeats the successful request without a change and must fail, since the code has been used.
    EXPECT_EQ(server.googleOAuth().exchanges(), 1);
    EXPECT_EQ(exchange(second, "s3cret", verifier)->status, 400);
}

// ---- event streams ----

// POSTs to a stream and hands each piece to `piece` as it arrives; false from it closes the connection.
httplib::Result postToStream(httplib::Client& http, const std::string& path,
                             std::function<bool(const std::string&)> piece) {
    httplib::Request req;
    req.method = "POST";
    req.path = path;
    req.body = "{}";
    req.set_header("Content-Type", "application/json");
    // The receiver is called with whatever bytes have arrived, which need not match the pieces the
    // server sent, so callers should join or search the text. httplib stops the request when the
    // receiver returns false.
    req.content_receiver = [piece](const char* data, size_t length, uint64_t, uint64_t) {
        return piece(std::string(data, length));
    };
    return http.send(req);
}

TEST_F(DevServerTest, EventStreamSendsItsPiecesInOrderAndEnds) {
    // The second event is split inside the word "data", so the client must not expect a piece to
    // be a whole line.
    server.setEventStream("/api/ai/stream", {.chunks = {{"data: one\n", 0}, {"da", 5}, {"ta: two\n", 0}}});
    std::string received;
    auto http = connect();
    auto res = postToStream(http, "/api/ai/stream", [&](const std::string& piece) {
        received += piece;
        return true;
    });
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/event-stream");
    EXPECT_EQ(received, "data: one\ndata: two\n");
    // The client can have the full answer before the server has closed its side, so the list of
    // open streams is only looked at once the server is idle.
    ASSERT_TRUE(server.waitUntilIdle());
    EXPECT_TRUE(server.openStreams().empty());
}

TEST_F(DevServerTest, AHeldStreamStaysOpenUntilTheClientGoes) {
    server.setEventStream("/api/ai/held", {.chunks = {{"data: first\n", 0}}, .holdOpen = true});
    // Both flags pass between the client's thread and this one: the first says that the stream has
    // begun, the second tells the client to leave.
    std::atomic<bool> gotFirst = false;
    std::atomic<bool> leave = false;
    std::thread client([&] {
        httplib::Client http("127.0.0.1", server.port());
        postToStream(http, "/api/ai/held", [&](const std::string& piece) {
            if (piece.find("first") != std::string::npos) gotFirst = true;
            // The receiver runs only when data arrives, so the wish to leave takes effect with the
            // next piece that reaches the client, not at the moment the flag is set.
            return !leave;
        });
    });
    while (!gotFirst) std::this_thread::yield();
    EXPECT_EQ(server.openStreams(), std::vector<std::string>{"/api/ai/held"});
    leave = true;
    client.join();
    ASSERT_TRUE(server.waitUntilIdle());
    EXPECT_TRUE(server.openStreams().empty());
}

// The receiving list pages the seed orders by criteria, and a receipt completes its order.
TEST_F(DevServerTest, TransferReceiptsFilterAndAReceiptCompletesItsOrder) {
    auto http = connect();
    const auto post = [&](const std::string& name, const Json& body) {
        auto res = http.Post("/api/business/transfersOrder/" + name, body.dump(), "application/json");
        EXPECT_TRUE(res);
        return res ? Json::parse(res->body) : Json();
    };
    // The null fields, and the number list with only a null in it, stand for no filter, so the
    // total of 8 covers the whole seed. The later requests are copies of this one with a few
    // fields changed.
    const Json all = {{"page", 1},          {"size", 20},           {"number", {nullptr}},
                      {"examine", nullptr}, {"startTime", nullptr}, {"endTime", nullptr}};
    EXPECT_EQ(post("recordAPP", all)["info"]["total"], 8);
    auto inTransit = all;
    inTransit["examine"] = 2;
    inTransit["number"] = {"0104"};
    const auto page = post("recordAPP", inTransit)["info"];
    ASSERT_EQ(page["data"].size(), 1u);
    // The rows of the list leave the order's lines out; they are read through the info route.
    EXPECT_FALSE(page["data"][0].contains("lines"));
    auto days = all;
    days["startTime"] = "2026-12-08 00:00:00";
    // The range ends at 23:59:59 so that orders of the last day are included.
    days["endTime"] = "2026-12-10 23:59:59";
    EXPECT_EQ(post("recordAPP", days)["info"]["total"], 2);
    EXPECT_EQ(post("getTransferOrderStatistics", Json::object())["info"]["inTransitCount"], 2);

    const auto detail = Json::parse(http.Get("/api/business/transfersOrder/info?id=9105")->body)["info"];
    EXPECT_EQ(detail["info"].size(), 3u);
    EXPECT_TRUE(detail["shippingAddress"].is_null());
    // The order has three lines and the receipt names two of them, with 2.5 and 1 received, which
    // gives the 3.5 expected in the order afterwards.
    const Json receipt = {{"form", {{"id", 9105}, {"carrierId", ""}, {"data", ""}}},
                          {"info",
                           {{{"id", 1051}, {"receiptNums", 2.5}, {"serial", Json::array()}},
                            {{"id", 1053}, {"receiptNums", 1}, {"serial", {"IMEI-0001"}}}}}};
    EXPECT_EQ(post("received", receipt)["code"], "1");
    // The same receipt sent again is refused, so the quantities read below are booked once: 3.5
    // and not 7.
    EXPECT_EQ(post("received", receipt)["code"], "0");  // no longer in transit
    const auto after = Json::parse(http.Get("/api/business/transfersOrder/info?id=9105")->body)["info"];
    EXPECT_EQ(after["form"]["examine"], 3);
    EXPECT_EQ(after["form"]["receivedSkuTotalCount"], 3.5);
    // The serial number was sent with the second entry of the receipt but is found on the third
    // line of the order, so entries are matched to lines by id and not by position.
    EXPECT_EQ(after["info"][2]["receiptSerial"], Json({"IMEI-0001"}));
    EXPECT_EQ(post("getTransferOrderStatistics", Json::object())["info"]["completedCount"], 3);
}

// A saved return order becomes the first refund record of page 1, dated by its refund day; a save
// a fault refused is none.
TEST_F(DevServerTest, SavedReturnOrdersLeadTheRefundRecords) {
    auto http = connect();
    const auto records = [&](int page) {
        const Json query = {{"page", page}, {"size", 20}};
        auto res = http.Post("/api/pos/posOrder/return/record", query.dump(), "application/json");
        EXPECT_TRUE(res);
        return res ? Json::parse(res->body)["info"] : Json();
    };
    // The seed's records are read before anything is saved, because the later totals and rows are
    // stated relative to them.
    const Json seeded = records(1);
    const Json first = {{"form",
                         {{"number", "PS-7"},
                          {"time", "2026-12-19"},
                          {"gmtCreate", "2026-12-19 14:05:09"},
                          {"actualRefundAmount", "12.50"},
                          {"customer", {{"name", "Grace"}}}}},
                        {"settlementList", {{{"paymentType", 1}, {"amount", "12.50"}}}}};
    const Json second = {
        {"form", {{"number", "PS-8"}, {"time", "2026-12-18"}, {"customer", {{"name", ""}}}}}};
    // The fault is good for one request, and the loop sends the first order twice: the first
    // attempt is refused and the second is saved. With the other order that makes two records,
    // hence the 2 added to the total.
    server.addFault(
        {.path = "/api/pos/posOrder/return/save", .body = R"({"code":"500","message":"no"})", .times = 1});
    for (const auto& body : {first, first, second})
        ASSERT_TRUE(http.Post("/api/pos/posOrder/return/save", body.dump(), "application/json"));

    const Json page = records(1);
    EXPECT_EQ(page["total"], seeded["total"].get<int64_t>() + 2);
    ASSERT_EQ(page["data"].size(), seeded["data"].size() + 2);
    const Json& newest = page["data"][0];
    EXPECT_EQ(newest["relationDTO"]["number"], "PS-8");
    // This order has no creation time, so its day is shown at midnight, while the other one takes
    // the time of day from its creation time. An empty customer name leaves the field out instead
    // of giving an empty text.
    EXPECT_EQ(newest["timeStr"], "2026-12-18 00:00:00");
    EXPECT_FALSE(newest.contains("customerName"));
    const Json& older = page["data"][1];
    EXPECT_EQ(older["relationDTO"]["number"], "PS-7");
    EXPECT_EQ(older["timeStr"], "2026-12-19 14:05:09");
    EXPECT_EQ(older["customerName"], "Grace");
    EXPECT_EQ(older["actualRefundAmount"], "12.50");
    EXPECT_EQ(older["settlementList"], first["settlementList"]);
    EXPECT_NE(older["id"], newest["id"]);
    // The seed's first record follows directly after the two saved ones, so these are put in front
    // and none of the seed's rows is pushed off the page.
    EXPECT_EQ(page["data"][2], seeded["data"][0]);
    EXPECT_EQ(records(2)["data"], seeded["data"]);  // later pages stay the seed's
}

namespace {

// A store's new offline package replaces its older one of the same databases: the older task and
// file are no longer served, so a long run of tasks keeps one package per store and kind.
TEST_F(DevServerTest, AStoresNewOfflinePackageReplacesItsOlderOneOfTheSameKind) {
    auto http = connect();
    // The list of databases decides the kind of a package: enterprise and store together are one
    // kind, the store alone is another. The returned id is what the later queries go by.
    const auto create = [&http](bool withEnterprise) {
        const Json body{{"storeId", 311},
                        {"dbType", withEnterprise ? Json{"enterprise", "store"} : Json{"store"}}};
        auto res = http.Post("/api/pos/posOfflineSyncTask/createTask", body.dump(), "application/json");
        EXPECT_TRUE(res && res->status == 200);
        return res ? Json::parse(res->body)["info"]["packageId"].get<std::string>() : std::string();
    };
    // Gives the path of the package's file, or an empty text when the task is not found or has no
    // URL. The part before "/offline/" is cut off so that the file can be asked for through the
    // same client.
    const auto fileOf = [&http](const std::string& packageId) -> std::string {
        auto res = http.Post("/api/pos/posOfflineSyncTask/queryByPackageId",
                             Json{{"packageId", packageId}}.dump(), "application/json");
        if (!res || res->status != 200) return {};
        const auto info = Json::parse(res->body, nullptr, false).value("info", Json());
        const auto url = info.is_object() ? info.value("downloadUrl", std::string()) : std::string();
        const auto at = url.find("/offline/");
        return at == std::string::npos ? std::string() : url.substr(at);
    };
    const auto served = [&http](const std::string& file) {
        auto res = http.Get(file);
        return res && res->status == 200 && !res->body.empty();
    };

    // The order matters: both kinds exist before the second package of the first kind is made, so
    // the checks can show that this one replaces its own kind and leaves the other.
    const auto older = create(true);
    const auto otherKind = create(false);
    const auto olderFile = fileOf(older);
    ASSERT_FALSE(olderFile.empty());
    // The file must be proven to be served beforehand; otherwise its absence after the replacement
    // would show nothing.
    ASSERT_TRUE(served(olderFile));
    const auto newer = create(true);
    EXPECT_NE(fileOf(older), olderFile) << "the older task is gone";
    EXPECT_FALSE(served(olderFile)) << "and its file";
    EXPECT_TRUE(served(fileOf(newer)));
    EXPECT_TRUE(served(fileOf(otherKind))) << "a package of the other kind stays";
}

}  // namespace

namespace {

TEST_F(DevServerTest, ThePointMallPagesTheSerialNumbersOfItsGoods) {
    auto http = connect();
    // The body is taken by value because the store and goods, which are the same in all cases, are
    // added to it. A failed request gives null and no numbers.
    auto numbersOf = [&](Json body) {
        body["storeId"] = 311;
        body["spuId"] = 5012;
        auto res =
            http.Post("/api/inventory/goodSerial/serialPageByStoreAndGoods", body.dump(), "application/json");
        std::vector<std::string> numbers;
        if (!res || res->status != 200) return std::make_pair(Json(), numbers);
        const Json info = Json::parse(res->body)["info"];
        for (const auto& serial : info["data"]) numbers.push_back(serial["number"]);
        return std::make_pair(info, numbers);
    };
    // The goods has 20 numbers in which A and B alternate. Page 7 at size 3 skips 18 and holds the
    // last 2. One SKU has the 10 B numbers, so its page 2 starts at the fourth, 007. The keyword
    // "b01" finds 011 to 019, which is 5, and leaving out two numbers lowers the total to 18.
    const struct {
        const char* name;
        Json body;
        std::vector<std::string> numbers;
        int64_t total;
    } cases[] = {
        {"the first page", {{"page", 1}, {"size", 3}}, {"SN12A000", "SN12B001", "SN12A002"}, 20},
        {"the last, short page", {{"page", 7}, {"size", 3}}, {"SN12A018", "SN12B019"}, 20},
        {"past the end", {{"page", 8}, {"size", 3}}, {}, 20},
        {"one SKU", {{"page", 2}, {"size", 3}, {"skuId", 60121}}, {"SN12B007", "SN12B009", "SN12B011"}, 10},
        {"a keyword, ignoring case",
         {{"page", 1}, {"size", 20}, {"keyword", "b01"}},
         {"SN12B011", "SN12B013", "SN12B015", "SN12B017", "SN12B019"},
         5},
        {"the filter set left out",
         {{"page", 1}, {"size", 2}, {"filterSet", {"SN12A000", "SN12A002"}}},
         {"SN12B001", "SN12B003"},
         18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [info, numbers] = numbersOf(c.body);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(info["total"], c.total);
        // The page count is the total divided by the size, rounded up: for 20 at size 3 it is (20
        // + 2) / 3 = 7.
        EXPECT_EQ(info["pages"],
                  (c.total + c.body["size"].get<int64_t>() - 1) / c.body["size"].get<int64_t>());
    }

    // goods the mall holds no numbers of are left to the seed's route
    auto res = http.Post("/api/inventory/goodSerial/serialPageByStoreAndGoods",
                         R"({"storeId": 311, "spuId": 501, "page": 1, "size": 6})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_FALSE(Json::parse(res->body)["info"]["data"].empty());
}

}  // namespace
