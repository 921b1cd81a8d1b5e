/*
 * Sends member pull requests to a test HTTP server and checks both the request bodies and how the
 * answers are read. A good page has to survive the round trip to JSON unchanged, and its last
 * member's id becomes the starting point of the next request. The remaining tests keep two
 * outcomes apart: a page that cannot be read is a failed request, while an empty or absent one is
 * a normal end of the pull. The last test checks the conversion rule behind this without a server.
 */
#include "data_module/src/api/member_pull_api.h"

#include "pull_api_fixture.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace data_module {
namespace {

using pavu_test::await;
using zq_http_kit::Json;

constexpr const char* kMemberPullPath = "/api/user/posMember/incrPullMemberV2";

class MemberPullApiTest : public PullApiFixture {
protected:
    // A pull body as its worker sends it: keys without a value left out.
    static Json pullBody(std::optional<int64_t> lastMaxId = std::nullopt) {
        Json body{{"lastUpdateTime", "2024-03-01 00:00:00"}, {"size", 100}, {"forceSync", false}};
        // Left out for a first page; a value of 5100 asks for the members after that id.
        if (lastMaxId) body["lastMaxId"] = *lastMaxId;
        return body;
    }
};

TEST_F(MemberPullApiTest, PagesOfAHundredMembersArriveWhole) {
    const auto result = await(pullMemberPage(*api, pullBody()));
    ASSERT_TRUE(result.isRight()) << result.left().toString();
    // Both parts are checked before use, because a successful answer may carry no page or no list.
    ASSERT_TRUE(result.right() && result.right()->offlineData);
    const OfflineMemberEntity& page = *result.right();
    EXPECT_EQ(page.serverTime, "2024-03-05 10:20:00");
    ASSERT_EQ(page.offlineData->size(), 100u);
    // Index 10 is the eleventh member; with ids counted from 5001 that is 5011, and the hundredth
    // is 5100.
    const MemberEntity& eleventh = page.offlineData->at(10);
    EXPECT_EQ(eleventh.id, 5011);
    EXPECT_EQ(eleventh.allowPartialPayment, 1);
    EXPECT_TRUE(eleventh.allowsPartialPayment());
    // Comparing the whole page also catches a field that was lost or changed on the way through
    // the entity.
    EXPECT_EQ(page.toJson(), pullSeedPage("incr_pull_member_v2.json"));

    // the next page starts after the last member's id
    server.addFault(
        {.path = kMemberPullPath, .body = pullEnvelope(pullSeedPage("incr_pull_member_v2_page2.json"))});
    const auto next = await(pullMemberPage(*api, pullBody(page.offlineData->back().id)));
    ASSERT_TRUE(next.isRight()) << next.left().toString();
    ASSERT_TRUE(next.right() && next.right()->offlineData);
    EXPECT_EQ(next.right()->offlineData->front().id, 5101);
    EXPECT_EQ(next.right()->toJson(), pullSeedPage("incr_pull_member_v2_page2.json"));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kMemberPullPath);
    // Compared as parsed JSON, so the order of keys in the body does not matter.
    EXPECT_EQ(Json::parse(requests[0].body), pullBody());
    EXPECT_EQ(Json::parse(requests[1].body)["lastMaxId"], 5100);
}

// One unreadable member used to make the whole page none, which the member pull takes for its end:
// it stopped as if complete, stored the last good page's time and never pulled the rest.
TEST_F(MemberPullApiTest, APageWithANullOrMalformedMemberIsAFailedRequest) {
    const Json seed = pullSeedPage("incr_pull_member_v2.json");
    // Each variant is its own copy of the good page with one place broken: the middle, the first
    // or the last entry, or the list itself. The 99 or more good members around it must not rescue
    // the page.
    Json nullMember = seed;
    nullMember["offlineData"][57] = nullptr;
    Json textMember = seed;
    textMember["offlineData"][0] = "member 5001";
    Json listMember = seed;
    listMember["offlineData"][99] = Json::array();
    Json notAList = seed;
    notAList["offlineData"] = seed["offlineData"][0];

    struct Case {
        const char* what;
        Json info;
    };
    const Case cases[] = {
        {"a null member", nullMember},
        {"a member as text", textMember},
        {"a member as a list", listMember},
        {"members as a map", notAList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's answer, so the request below meets this one.
        server.clearFaults();
        server.addFault({.path = kMemberPullPath, .body = pullEnvelope(c.info)});
        const auto result = await(pullMemberPage(*api, pullBody()));
        ASSERT_TRUE(result.isLeft());
        // The caller sees the general error code and busy text, not the reading error. What
        // matters is that the result is left and cannot be taken for an end.
        EXPECT_EQ(result.left().code, zq_http_kit::kDefaultErrorCode);
        EXPECT_EQ(result.left().message, zq_http_kit::serverBusyText());
    }
}

TEST_F(MemberPullApiTest, AnEmptyOrAbsentPageIsStillTheEnd) {
    for (const Json& info : {Json{{"serverTime", "t"}, {"offlineData", Json::array()}},
                             Json{{"serverTime", "t"}, {"offlineData", nullptr}}, Json()}) {
        SCOPED_TRACE(info.dump());
        server.clearFaults();
        server.addFault({.path = kMemberPullPath, .body = pullEnvelope(info)});
        const auto result = await(pullMemberPage(*api, pullBody()));
        ASSERT_TRUE(result.isRight());
        // The order matters: each test guards the next, so neither an absent page nor an absent
        // list is dereferenced.
        EXPECT_TRUE(!result.right() || !result.right()->offlineData || result.right()->offlineData->empty());
    }
}

// The single-record path lets the page's reading failure through, and only the page's.
TEST(MemberPullConvertTest, OnlyThePullPageLetsItsReadingFailureThrough) {
    // This test has no fixture, so it registers the converters itself.
    initDataJsonConvert();
    const Json badPage = Json::parse(R"({"serverTime":"t","offlineData":[{"id":1},null]})");
    EXPECT_THROW(fromJsonAsT<OfflineMemberEntity>(badPage), std::exception);
    // The same kind of null inside another entity's list gives an empty result and no exception.
    EXPECT_FALSE(fromJsonAsT<MemberSyncEntity>(Json::parse(R"({"members":[null]})")));
    // Even for the page type, convert answers empty where fromJsonAsT throws, so the choice of
    // call matters as well as the flag.
    EXPECT_FALSE(jsonConvert().convert<OfflineMemberEntity>(badPage));
    EXPECT_TRUE(jsonConvert().registry().find("OfflineMemberEntity")->readFailurePassesThrough);
    EXPECT_FALSE(jsonConvert().registry().find("MemberSyncEntity")->readFailurePassesThrough);
    EXPECT_FALSE(jsonConvert().registry().find("MemberEntity")->readFailurePassesThrough);
}

}  // namespace
}  // namespace data_module
