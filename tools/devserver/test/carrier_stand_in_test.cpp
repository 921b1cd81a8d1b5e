// The carriers the dev server keeps: a save answers the carrier as kept, with its id, the list
// holds it after the seed's, an edit changes it in place, and a restart with the state file keeps
// what was saved.
#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include <unistd.h>

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kSave = "/api/base/carrier/save";
constexpr const char* kList = "/api/base/carrier/getCarrierList";

// A null id, the default, makes the save a create; passing the id of a kept carrier makes it an
// edit. The id is JSON, so a test can send it as a number, as a text or as something that is no
// id.
Json carrierBody(const char* name, Json id = nullptr) {
    return Json{{"id", std::move(id)},   {"carrierId", nullptr},   {"carrierName", name},
                {"driverName", "Amina"}, {"driverPhone", "0711"},  {"licensePlate", "KDA 1"},
                {"companyId", nullptr},  {"enterpriseId", nullptr}};
}

// Without a response the status stays 0 and the body null, so a lost connection shows up as a
// failed check and not as a crash.
struct Answer {
    int status = 0;
    Json body;
};

Answer post(httplib::Client& http, const char* path, const std::string& body) {
    const auto res = http.Post(path, body, "application/json");
    if (!res) return {};
    // Parsing with exceptions off gives a discarded value for a body that is not JSON, so the
    // status can still be checked.
    return {res->status, Json::parse(res->body, nullptr, false)};
}

// Fetches the list anew on each call, so the result is the server's present state. If there was no
// response, the null body yields a null "info", whose size is 0.
Json listed(httplib::Client& http) {
    return post(http, kList, R"({"query":"","id":null})").body["info"];
}

// Gives a copy of the first carrier of exactly that name, or null when none has it; the tests use
// the null to show that a name is gone.
Json named(const Json& list, const std::string& name) {
    for (const auto& carrier : list)
        if (carrier.value("carrierName", "") == name) return carrier;
    return nullptr;
}

TEST(CarrierStandInTest, ASaveAnswersTheKeptCarrierWithItsIdAndAnEditChangesItInPlace) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    const auto seeded = listed(http).size();
    // The seed must hold carriers, or the sizes compared below could also come from a list that
    // was never answered.
    ASSERT_GT(seeded, 0u);

    const auto made = post(http, kSave, carrierBody("Coastline").dump());
    ASSERT_EQ(made.body["code"], "1") << made.body.dump();
    const Json carrier = made.body["info"];
    ASSERT_TRUE(carrier["id"].is_number_integer()) << carrier.dump();
    EXPECT_EQ(carrier["carrierName"], "Coastline");
    EXPECT_EQ(carrier["driverPhone"], "0711");
    EXPECT_EQ(listed(http).size(), seeded + 1);
    // The whole object is compared, so the save's answer and the list must agree in every field.
    // ordered_json also compares the order of the keys.
    EXPECT_EQ(named(listed(http), "Coastline"), carrier);

    // Sends the id back as the server gave it, with a new name. The size below stays at seeded +
    // 1, and the old name has to vanish from the list.
    const auto edited = post(http, kSave, carrierBody("Coastline Haulage", carrier["id"]).dump());
    ASSERT_EQ(edited.body["code"], "1");
    EXPECT_EQ(edited.body["info"]["id"], carrier["id"]);
    const Json list = listed(http);
    EXPECT_EQ(list.size(), seeded + 1) << "changed, not added";
    EXPECT_TRUE(named(list, "Coastline").is_null());
    EXPECT_EQ(named(list, "Coastline Haulage")["id"], carrier["id"]);

    // a seed carrier (its id a text in the seed) is changed where it stands
    const auto seedEdit = post(http, kSave, carrierBody("Coastline Movers Ltd", "502").dump());
    ASSERT_EQ(seedEdit.body["code"], "1");
    EXPECT_EQ(listed(http).size(), seeded + 1);
    EXPECT_FALSE(named(listed(http), "Coastline Movers Ltd").is_null());

    // the next new one takes the next id
    const auto second = post(http, kSave, carrierBody("Own van 2").dump());
    // The two edits in between used up no id, so the second create gets exactly the first one's id
    // plus 1.
    EXPECT_EQ(second.body["info"]["id"], carrier["id"].get<int64_t>() + 1);
}

// There are two kinds of refusal: a body that is not a JSON object fails with HTTP 400, while a
// well-formed carrier with an unusable id gets HTTP 200 and the business code "400".
TEST(CarrierStandInTest, WhatIsNoCarrierIsRefusedAndNothingIsKept) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    const auto seeded = listed(http).size();
    struct Case {
        const char* name;
        std::string body;
        int status;
        const char* code;
    };
    const Case cases[] = {
        {"no JSON", "{carrier", 400, "400"},
        {"a list", "[1,2]", 400, "400"},
        {"an id no carrier has", carrierBody("Ghost", 987654).dump(), 200, "400"},
        {"an id that is no number", carrierBody("Ghost", "abc").dump(), 200, "400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = post(http, kSave, c.body);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body["code"], c.code);
    }
    // Counted once after all the cases, so a carrier kept by any of them would make the list
    // longer than at the start.
    EXPECT_EQ(listed(http).size(), seeded);
}

// The requestId makes a create repeatable: a client that missed the first answer can send the same
// body again without making a second carrier.
TEST(CarrierStandInTest, ACreateSentAgainWithItsRequestIdAnswersTheSameCarrier) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    const auto seeded = listed(http).size();
    Json body = carrierBody("Coastline");
    body["requestId"] = "7b0a4c4e-8f3e-4b55-9d5c-2f1f6a1c0e11";
    const auto first = post(http, kSave, body.dump());
    const auto again = post(http, kSave, body.dump());
    ASSERT_EQ(first.body["code"], "1");
    EXPECT_EQ(again.body, first.body);
    // The requestId only serves to recognise the repeat and is not part of the carrier that is
    // answered.
    EXPECT_FALSE(first.body["info"].contains("requestId"));
    EXPECT_EQ(listed(http).size(), seeded + 1);
}

TEST(CarrierStandInTest, ARestartWithTheStateFileKeepsTheSavedCarriersAndTheirIds) {
    // The process id in the name keeps test processes running side by side off each other's file;
    // the remove below clears what an earlier run with the same id may have left.
    const auto file =
        std::filesystem::temp_directory_path() / ("devserver-carrier-" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(file);
    Json kept;
    {
        // The inner block ends the first server before the second is made, so the state file is
        // all that links them.
        devserver::DevServer server;
        server.setStateFile(file);
        ASSERT_GT(server.start(), 0);
        httplib::Client http("127.0.0.1", server.port());
        kept = post(http, kSave, carrierBody("Coastline").dump()).body["info"];
        ASSERT_TRUE(kept["id"].is_number_integer());
        server.stop();
    }
    devserver::DevServer server;
    server.setStateFile(file);
    ASSERT_GT(server.start(), 0);
    httplib::Client http("127.0.0.1", server.port());
    EXPECT_EQ(named(listed(http), "Coastline"), kept);
    // The id counter has to continue after the restart: starting again from the seed would hand
    // out the kept carrier's id a second time.
    const auto next = post(http, kSave, carrierBody("Own van 2").dump()).body["info"];
    EXPECT_EQ(next["id"], kept["id"].get<int64_t>() + 1) << "no id given twice";
    server.stop();
    std::filesystem::remove(file);
}

}  // namespace
