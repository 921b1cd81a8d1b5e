// The device-log endpoints of ApiService against the devserver's stand-in.
#include "zq_http_kit/test/http_fixture.h"

#include "tools/devserver/device_log_stand_in.h"
#include "zq_http_kit/src/api_service.h"

namespace zq_http_kit::testing {
namespace {

// A wrong shape gives the default status, not an error. Completed needs a real boolean, so "true"
// and 1 stay false, and the chunks need a list. In the last case the text, null and boolean
// entries are dropped, 3.7 is cut to 3, -1 is kept, and 1e300, which no int can hold, is left out.
TEST(PosDeviceLogChunkStatusTest, ReadsOnlyWhatHasTheRightShape) {
    const struct {
        const char* json;
        bool completed;
        std::vector<int> chunks;
    } cases[] = {
        {"null", false, {}},
        {"[0, 1]", false, {}},
        {"\"completed\"", false, {}},
        {R"({"completed": true, "uploadedChunks": [0, 1]})", true, {0, 1}},
        {R"({"completed": "true"})", false, {}},
        {R"({"completed": 1})", false, {}},
        {R"({"completed": false, "uploadedChunks": "0,1"})", false, {}},
        {R"({"uploadedChunks": {"0": 0}})", false, {}},
        {R"({"uploadedChunks": [0, "1", 2.0, null, true, 3.7, -1, 1e300]})", false, {0, 2, 3, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto status = PosDeviceLogChunkStatus::fromJson(Json::parse(c.json));
        EXPECT_EQ(status.completed, c.completed);
        EXPECT_EQ(status.uploadedChunks, c.chunks);
    }
}

class DeviceLogEndpointsTest : public HttpTest {
protected:
    void SetUp() override {
        // The base goes first: the service below is built from the server's address.
        HttpTest::SetUp();
        api = std::make_unique<ApiService>(server.baseUrl(), std::vector<std::shared_ptr<Interceptor>>{},
                                           HeaderMap{{"Content-Type", "application/json; charset=UTF-8"}});
    }
    void TearDown() override { api.reset(); }  // its idle connection would hold the server's stop up
    std::unique_ptr<ApiService> api;
};

TEST_F(DeviceLogEndpointsTest, ChunkStatusAsksWithTheQueryAndNoBody) {
    server.deviceLogs().holdChunk("4711", 0, "a");
    server.deviceLogs().holdChunk("4711", 2, "c");
    const auto status = await(api->checkPosDeviceLogChunks("4711", "4711.zip", 3));
    ASSERT_TRUE(status.isRight());
    EXPECT_EQ(status.right(), (PosDeviceLogChunkStatus{.completed = false, .uploadedChunks = {0, 2}}));
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/user/heartbeat/checkPosDeviceLogChunks");
    // The one id passed in is sent twice, as id and as uploadId.
    EXPECT_EQ(request.query,
              (std::map<std::string, std::string>{
                  {"fileName", "4711.zip"}, {"id", "4711"}, {"totalChunks", "3"}, {"uploadId", "4711"}}));
    EXPECT_TRUE(request.body.empty());
}

TEST_F(DeviceLogEndpointsTest, ChunkStatusAnswersAndFailures) {
    const std::string path = "/api/user/heartbeat/checkPosDeviceLogChunks";
    // Two kinds of failure are kept apart: a refusal inside a readable envelope is not a transport
    // error, a status of 500 is. A success without info is no failure but the default status, with
    // nothing completed and no chunks.
    const struct {
        const char* name;
        std::optional<std::string> body;
        int status;
        bool right;
        bool transport;
    } cases[] = {
        {"no info: nothing held", R"({"code":"1","message":"success"})", 0, true, false},
        {"info null: nothing held", R"({"code":"1","message":"success","info":null})", 0, true, false},
        {"refused in the envelope", R"({"code":"500","message":"no such upload","info":null})", 0, false,
         false},
        {"server error", std::nullopt, 500, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's fault, so that only the one added next can answer.
        server.clearFaults();
        server.addFault({.path = path, .status = c.status, .body = c.body, .times = 1});
        const auto status = await(api->checkPosDeviceLogChunks("1", "1.zip", 1));
        // Must stop the test on a mismatch, since the lines below read the side that c.right
        // names.
        ASSERT_EQ(status.isRight(), c.right);
        if (c.right) {
            EXPECT_EQ(status.right(), PosDeviceLogChunkStatus{});
        } else {
            EXPECT_EQ(status.left().transport, c.transport);
        }
    }
}

TEST_F(DeviceLogEndpointsTest, CreatingARequestMakesTheNextCheckAskForLogs) {
    // These two numbers come back in the check's answer below, next to the store 311 that the
    // created request names.
    server.deviceLogs().setEnterprise(12, 1870);
    const auto created = await(api->createPosDeviceLog("device-7", 311));
    ASSERT_TRUE(created.isRight());
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.path, "/api/user/heartbeat/createPosDeviceLog");
    // Compared as parsed values, so the order of the keys in the body does not matter.
    EXPECT_EQ(Json::parse(request.body), Json::parse(R"({"udid":"device-7","storeId":311})"));

    const auto asked = await(api->post<Json>("/user/heartbeat/checkPosDeviceLog").execute());
    // The right side is itself optional: a success may carry no info. Both are checked before the
    // value is dereferenced below.
    ASSERT_TRUE(asked.isRight() && asked.right());
    EXPECT_EQ(*asked.right(), Json::parse(R"({"id":9001,"enterpriseId":12,"companyId":1870,"storeId":311})"));
}

TEST_F(DeviceLogEndpointsTest, ChunksAreJoinedOnceAllAreThereAndABadIndexIsRefused) {
    // Index 2 of 2 chunks is one too far, as indexes run from 0 to 1. The refusal comes in the
    // envelope, so it is no transport error.
    auto refused = await(api->uploadPosDeviceLogChunk("zz", "9.zip", 2, 2, "9"));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_FALSE(refused.left().transport);

    // The last chunk goes first on purpose: the archive must wait for chunk 0 and then be joined
    // by index, giving "first-second", not by arrival.
    ASSERT_TRUE(await(api->uploadPosDeviceLogChunk("second", "9.zip", 1, 2, "9")).isRight());
    EXPECT_FALSE(server.deviceLogs().archive("9"));
    ASSERT_TRUE(await(api->uploadPosDeviceLogChunk("first-", "9.zip", 0, 2, "9")).isRight());
    EXPECT_EQ(server.deviceLogs().archive("9"), "first-second");
    // Lists the indexes in order of arrival, without the refused 2, whereas the status below gives
    // them in ascending order.
    EXPECT_EQ(server.deviceLogs().uploadedIndexes("9"), (std::vector<int>{1, 0}));
    const auto status = await(api->checkPosDeviceLogChunks("9", "9.zip", 2));
    ASSERT_TRUE(status.isRight());
    EXPECT_EQ(status.right(), (PosDeviceLogChunkStatus{.completed = true, .uploadedChunks = {0, 1}}));
}

}  // namespace
}  // namespace zq_http_kit::testing
