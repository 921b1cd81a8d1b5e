/*
 * Tests the API client and its services, from builder set-up to the requests that reach a local
 * server. The TEST cases send nothing and look only at objects in memory. The TEST_F cases share
 * the HttpTest fixture, whose server records each request so that its path, headers, query and
 * body can be checked after the call.
 */
#include "zq_http_kit/test/http_fixture.h"

#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/http_client.h"
#include "zq_http_kit/src/interceptor.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace zq_http_kit::testing {
namespace {

using namespace std::chrono_literals;

// Counts the requests that pass it, to see that a rebuilt client still runs it.
class CountingInterceptor : public Interceptor {
public:
    // Hands the options on unchanged, so the count is the only effect and the request goes ahead.
    QCoro::Task<RequestOutcome> onRequest(RequestOptions options) override {
        ++requests;
        co_return options;
    }
    int requests = 0;
};

TEST(ApiClientSetup, DefaultsAndLiveHeaders) {
    auto first = std::make_shared<CountingInterceptor>();
    auto second = std::make_shared<CountingInterceptor>();
    ApiService api("http://127.0.0.1:9/api", {first, second}, HeaderMap{{"OS", "Linux"}});
    EXPECT_EQ(api.connectTimeout(), 15s);
    EXPECT_EQ(api.sendTimeout(), 15s);
    EXPECT_EQ(api.receiveTimeout(), 15s);
    EXPECT_EQ(api.httpClient()->options().receiveTimeout, 15s);

    // Built before the header changes and compared after them: a builder keeps the headers the
    // client had when it was made.
    auto before = api.get<Json>("/a");
    api.setHeader("authorization", "Bearer t");
    api.setHeader("OS", "Windows");
    // Removing a header that was never set must leave the others as they are.
    api.removeHeader("not-there");
    auto after = api.post<Json>("/a");
    EXPECT_EQ(before.requestHeaders, (HeaderMap{{"OS", "Linux"}}));
    EXPECT_EQ(after.requestHeaders, (HeaderMap{{"OS", "Windows"}, {"authorization", "Bearer t"}}));
    api.removeHeader("authorization");
    EXPECT_EQ(api.headers(), (HeaderMap{{"OS", "Windows"}}));
    EXPECT_EQ(after.method, HttpMethod::post);
    EXPECT_EQ(api.del<Json>("/a").method, HttpMethod::delete_);

    // Even setting no proxy replaces the client, so the new one must carry both interceptors over
    // in their original order.
    const auto old = api.httpClient();
    api.setProxy(std::nullopt);
    EXPECT_NE(api.httpClient(), old);
    EXPECT_FALSE(api.httpClient()->proxy());
    ASSERT_EQ(api.httpClient()->interceptors().size(), 2u);
    EXPECT_EQ(api.httpClient()->interceptors()[0], first);
    EXPECT_EQ(api.httpClient()->interceptors()[1], second);
}

// The devserver plays the proxy: a request for a host that does not exist reaches it,
// still carrying the full address, and the interceptors run on the rebuilt client.
TEST_F(HttpTest, ProxyRoutesEveryRequestThroughTheGivenAddress) {
    auto counter = std::make_shared<CountingInterceptor>();
    // The ".invalid" domain is reserved and never resolves, so the request can arrive only by way
    // of the proxy.
    ApiService api("http://pos-api.invalid/api", {counter});
    api.setProxy("127.0.0.1:" + std::to_string(server.port()));
    auto result = await(api.get<Json>("/user/user/passwordExpiryInfo").executeRaw());
    EXPECT_EQ(counter->requests, 1);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Host"), "pos-api.invalid");
    EXPECT_EQ(requests[0].path, "/api/user/user/passwordExpiryInfo");

    EXPECT_TRUE(result.isRight());

    api.setProxy(std::nullopt);
    EXPECT_FALSE(api.httpClient()->proxy());
    // A missing port, a port that is no number, one above 65535 and an empty text must each leave
    // the client without a proxy. The proxy was cleared just before, so this shows that a bad
    // address sets none, not that it clears an earlier one.
    for (const char* typo : {"127.0.0.1", "127.0.0.1:port", "127.0.0.1:70000", ""}) {
        api.setProxy(typo);
        EXPECT_FALSE(api.httpClient()->proxy()) << typo;
    }
}

TEST(ApiServiceHooks, MessagesByCodeAndService) {
    struct Case {
        const char* code;
        const char* service;
        const char* custom;
    };
    // Each row gives a code and the message expected from either service when the server's text is
    // "server said". Only the first row tells the two apart: ApiService replaces the text and
    // ApiServiceCustom keeps it. The next two codes are replaced by both, the last three by
    // neither.
    const Case cases[] = {
        {"-10000000011", "The server is currently busy, please try again later", "server said"},
        {"-1001", "No network, please try again later", "No network, please try again later"},
        {"503", "No network, please try again later", "No network, please try again later"},
        {"-1002", "server said", "server said"},
        {"403", "server said", "server said"},
        {"10086", "server said", "server said"},
    };
    ApiService service("", {});
    ApiServiceCustom custom("", {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        APIError a(c.code, "server said");
        service.doOnError(a);
        EXPECT_EQ(a.message, c.service);
        // A fresh error for the second service, since doOnError rewrites the message in place.
        APIError b(c.code, "server said");
        custom.doOnError(b);
        EXPECT_EQ(b.message, c.custom);
    }
}

TEST_F(HttpTest, ErrorLogLeavesCredentialsOutOfItsSource) {
    ApiService api(server.baseUrl(), {},
                   HeaderMap{{"Content-Type", "application/json; charset=UTF-8"}, {"VERSION_CODE", "86"}});
    api.setHeader("authorization", "Bearer secret");
    api.setHeader("udid", "abc");
    api.reportResourceRebuildError("disk full", "#0 rebuild");
    // The report gives nothing to await, so the event loop is run until the request arrives, for
    // up to five seconds; reading the first request before that would go out of range.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1u, 5000);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.path, "/api/pos/posPush/errorLog");
    const Json body = Json::parse(request.body);
    // The headers appear as name=value pairs joined by '&' in the order they were set, including
    // udid, which was added after construction; only authorization is missing.
    EXPECT_EQ(body["source"], "Content-Type=application/json; charset=UTF-8&VERSION_CODE=86&udid=abc");
    EXPECT_EQ(body["content"], "error: disk full\nstackTrace: #0 rebuild\nmessage: 重新生成资源文件报错");
    EXPECT_EQ(request.header("authorization"), "Bearer secret");  // the request itself is still authorised
}

TEST_F(HttpTest, UploadEndpointsSendTheirForms) {
    // The client's JSON content type is set on purpose: the upload must still go out as multipart.
    ApiService api(server.baseUrl(), {}, HeaderMap{{"Content-Type", "application/json; charset=UTF-8"}});
    auto chunk = await(api.uploadPosDeviceLogChunk("zipbytes", "logs.zip", 2, 5, "u-7"));
    ASSERT_TRUE(chunk.isRight());
    EXPECT_EQ(chunk.right(), Json(true));

    QTemporaryDir dir;
    const std::string photo = (dir.path() + "/shelf.jpg").toStdString();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the upload reads the file.
    std::ofstream(photo, std::ios::binary) << "jpeg";
    // The backslashes, '&', space and '#' would cut or split the query if sent unescaped; the
    // server must read back the very same path.
    auto visit = await(api.updateVisitImage(photo, "31", "C:\\photos\\a&b #1.jpg"));
    ASSERT_TRUE(visit.isRight());
    EXPECT_TRUE(visit.right()->contains("url"));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].query.at("id"), "u-7");
    // Only the start of the header is compared, because the boundary after it is not fixed; rfind
    // from position 0 gives 0 just when the text begins with the prefix.
    EXPECT_EQ(requests[0].header("Content-Type").value_or("").rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_EQ(requests[1].query.at("subTaskId"), "31");
    EXPECT_EQ(requests[1].query.at("localPath"), "C:\\photos\\a&b #1.jpg");
}

}  // namespace
}  // namespace zq_http_kit::testing
