/*
 * Sends real requests to a loopback devserver and checks what they leave behind: log records,
 * log-out calls and the requests the server saw. The chain fixture builds a client with the log,
 * 403 and connectivity interceptors in that order, and its recording sink is read after a request
 * has been awaited. Other tests run a gateway client, write to a log file on disk, or call the
 * line builders and the address mask directly. A fault has to be registered before the request it
 * is to answer. Records and the log-out count add up within one test and start afresh in the next.
 */
#include "zq_http_kit/test/http_fixture.h"

#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/connectivity_client.h"
#include "zq_http_kit/src/dio_log_interceptor.h"
#include "zq_http_kit/src/http_403_interceptor.h"
#include "zq_http_kit/src/http_client.h"
#include "zq_http_kit/src/http_without_net_interceptor.h"
#include "zq_http_kit/src/secret_mask.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/local_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

namespace zq_http_kit::testing {
namespace {

using namespace std::chrono_literals;

// Stands in for the platform's connectivity plug-in.
class FixedConnectivity : public ConnectivityClient {
public:
    explicit FixedConnectivity(std::vector<ConnectivityResult> kinds) : kinds(std::move(kinds)) {}
    // Finishes without waiting for anything, so the check adds no delay to a request. As a member,
    // kinds is copied into the result and keeps its content for the next check.
    QCoro::Task<std::vector<ConnectivityResult>> checkConnectivity() override { co_return kinds; }
    // Open to the tests: the interceptor shares this object, so assigning a new list changes the
    // verdict of the next request without rebuilding the chain.
    std::vector<ConnectivityResult> kinds;
};

// The UI context's chain: request log, 403 rule, no-network check.
class InterceptorChainTest : public HttpTest {
protected:
    void SetUp() override {
        // The base starts the server, and this has to come first because the client below is built
        // on its address.
        HttpTest::SetUp();
        // The logger shares the very sink the tests read, so a record can be examined as soon as
        // it is logged.
        logger = std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink});
        // A wired link lets requests through by default; tests about lost networks replace the
        // list.
        connectivity = std::make_shared<FixedConnectivity>(std::vector{ConnectivityResult::ethernet});
        // The log-out callback holds a pointer to this fixture. That works because the client is a
        // member and ends together with it.
        api = std::make_unique<ApiService>(
            server.baseUrl(),
            std::vector<std::shared_ptr<Interceptor>>{
                std::make_shared<DioLogInterceptor>(logger),
                std::make_shared<Http403Interceptor>([this] { ++logouts; }),
                std::make_shared<HttpWithoutNetInterceptor>(connectivity)},
            HeaderMap{{"Content-Type", "application/json; charset=UTF-8"}, {"udid", "u1"}});
        // The token is set as a live header after construction, apart from the defaults. Its text
        // is distinctive, since the tests search whole records for it.
        api->setHeader("authorization", "Bearer secret-token-42");
    }

    // Copies the records of one level in the order they were logged. After a single successful
    // request, "debug" therefore gives the request line at index 0 and the answer at index 1. The
    // copies do not change when later requests add to the sink.
    std::vector<zq_logger_kit::RecordingLogger::Record> records(const QString& level) const {
        std::vector<zq_logger_kit::RecordingLogger::Record> found;
        for (const auto& r : sink->records)
            if (r.level == level) found.push_back(r);
        return found;
    }

    // Created with the fixture object, so it already exists when SetUp hands it to the logger.
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<zq_logger_kit::AppLogger> logger;
    std::shared_ptr<FixedConnectivity> connectivity;
    std::unique_ptr<ApiService> api;
    // Raised by the 403 rule's callback. Nothing resets it within a test, so expectations after a
    // second request are totals.
    int logouts = 0;
};

TEST_F(InterceptorChainTest, SuccessIsLoggedOnceAtDebugWithTheTokenMasked) {
    auto result = await(api->post<Json>("/__dev/echo").body({{"a", 1}}).execute());
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(logouts, 0);
    const auto debug = records("debug");
    // One record for the request and one for its answer. The check is fatal because both are read
    // by index below.
    ASSERT_EQ(debug.size(), 2u);
    const std::string request = debug[0].message.toStdString();
    // A search by rfind from position 0 can match at the very start or not at all, so a result of
    // 0 means "begins with". The prefix pins the full address, the compact body and the title
    // above the headers.
    EXPECT_EQ(request.rfind("| [ZqHttp] 发起请求 POST => Path " + server.baseUrl() +
                                "/__dev/echo\n| 请求参数: {\"a\":1}\n| 请求头:\n",
                            0),
              0u)
        << request;
    // The two defaults come first, then the token set later. The mask replaces the whole value,
    // the word Bearer included.
    EXPECT_NE(
        request.find(
            "|\tContent-Type: application/json; charset=UTF-8 \n|\tudid: u1 \n|\tauthorization: ******"),
        std::string::npos)
        << request;
    EXPECT_EQ(request.find("secret-token-42"), std::string::npos);
    const std::string response = debug[1].message.toStdString();
    // The answer is matched up to the envelope's code; the echoed request behind it is left out of
    // the comparison.
    EXPECT_EQ(response.rfind("| [ZqHttp] 收到响应 POST => PATH:" + server.baseUrl() +
                                 "/__dev/echo\n| 响应数据 [code 200]: {\"code\":\"1\"",
                             0),
              0u)
        << response;
    // The server echoes the header back; the request log must not be the one to leak it.
    EXPECT_TRUE(records("recordError").empty());
}

// Bodies built in code may hold bytes that are not UTF-8: the log shows them as U+FFFD, and so
// does the text form a request converts a payload to.
TEST(LogLines, BytesThatAreNotUtf8AreShownReplaced) {
    // Two different defects: \xC3 opens a two-byte sequence but a space follows it, and \xFF
    // cannot occur in UTF-8 at all.
    const std::string bad = "caf\xC3 \xFF";
    // These three bytes are U+FFFD written in UTF-8.
    const std::string replaced = "\xEF\xBF\xBD";
    RequestOptions options;
    options.method = "POST";
    options.data = Json{{"name", bad}};
    std::string request;
    // A strict JSON writer throws on such bytes, so building the line is itself under test. The
    // mark must follow "caf" directly, which shows that the readable part is kept.
    EXPECT_NO_THROW(request = DioLogInterceptor::requestMessage(options));
    EXPECT_NE(request.find("{\"name\":\"caf" + replaced), std::string::npos) << request;

    // The same options now carry a form instead of JSON, so the text of form fields is checked
    // too. Here the mark may stand anywhere in the line.
    FormData form;
    form.fields.emplace_back("name", bad);
    options.data = form;
    EXPECT_NO_THROW(request = DioLogInterceptor::requestMessage(options));
    EXPECT_NE(request.find(replaced), std::string::npos) << request;

    HttpResponse response;
    response.statusCode = 200;
    // The bad text sits in an array inside an object, so the replacement has to reach nested
    // strings as well.
    response.data = Json{{"info", Json::array({bad})}};
    std::string answer;
    EXPECT_NO_THROW(answer = DioLogInterceptor::responseMessage(response));
    EXPECT_NE(answer.find(replaced), std::string::npos) << answer;

    // Asking an object for text gives its JSON form. The optional must hold a value: bad bytes are
    // replaced and do not make the conversion fail.
    const auto text = asT<std::string>(Json{{"k", bad}});
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(replaced), std::string::npos);
}

// The two ways the server refuses the token; each logs out exactly once.
TEST_F(InterceptorChainTest, RefusedTokenLogsOutOncePerRequest) {
    // The fault sets no HTTP status of its own; the refusal stands in the envelope, whose code is
    // the string "403".
    bodyFault("/expired", R"({"code":"403","message":"expired"})");
    auto envelope403 = await(api->get<Json>("/expired").execute());
    ASSERT_TRUE(envelope403.isLeft());
    // The error carries the HTTP status and not the envelope's 403, so a caller cannot recognise a
    // refused token by this code. The log-out callback is what tells it.
    EXPECT_EQ(envelope403.left().code, "200");
    EXPECT_EQ(logouts, 1);
    EXPECT_TRUE(records("recordError").empty());  // a rejection passes no error hook

    // The second form of refusal is the HTTP status itself. Unlike the first it goes through the
    // error hook, hence the one recordError below.
    server.addFault({.path = "/api/forbidden", .status = 403});
    auto status403 = await(api->get<Json>("/forbidden").execute());
    ASSERT_TRUE(status403.isLeft());
    EXPECT_EQ(status403.left().code, "403");
    // A total of two, one for each request so far.
    EXPECT_EQ(logouts, 2);
    const auto errors = records("recordError");
    ASSERT_EQ(errors.size(), 1u);
    // The error line names the path as the request gave it, "/forbidden", while the debug lines
    // show the full address.
    EXPECT_EQ(errors[0].message.toStdString(), "| [ZqHttp] 错误数据: 403: Forbidden\n| GET PATH: /forbidden");
}

// Bodies that are no envelope pass the 403 rule untouched; only the executions judge them.
TEST_F(InterceptorChainTest, BodiesThatAreNoEnvelopeAreNotRefused) {
    struct Case {
        const char* body;
        const char* contentType;
    };
    // The first three bodies have no code field: an array, plain text and a bare number. The last
    // one has the number 403, and it passes because the rule looks for the string "403".
    const Case cases[] = {
        {R"(["a","b"])", "application/json;charset=UTF-8"},
        {"plain text", "text/plain"},
        {"42", "application/json;charset=UTF-8"},
        {R"({"code":403})", "application/json;charset=UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The cases share one path, so the fault of the previous case has to go before the next is
        // added.
        server.clearFaults();
        bodyFault("/odd", c.body, 0, c.contentType);
        // The raw execution does not judge the envelope, so a right side here means that no
        // interceptor rejected the answer.
        auto raw = await(api->get<Json>("/odd").executeRaw());
        EXPECT_TRUE(raw.isRight());
    }
    EXPECT_EQ(logouts, 0);

    // The same code logs out when the body is decoded, but not when the body is asked for as a
    // stream. Whoever reads a stream has to look for such a refusal in it.
    bodyFault("/stream403", R"({"code":"403"})");
    auto stream = await(api->get<Json>("/stream403").asStream().executeStream());
    EXPECT_TRUE(stream.isRight());
    EXPECT_EQ(logouts, 0);
}

// The server waits 3000 ms and the request gives up after 150 ms, so the time-out comes well
// before the answer. Without an answer there is no status, and the log writes null for both the
// status and its text, while the caller gets the no-network code and message.
TEST_F(InterceptorChainTest, TimeoutErrorShowsNullStatusAndNoLogout) {
    server.addFault({.path = "/api/slow", .delayMs = 3000});
    auto slow = await(api->get<Json>("/slow").timeouts(150ms, 150ms).execute());
    EXPECT_EQ(slow.left().code, kNoNetworkCode);
    EXPECT_EQ(slow.left().message, "No network, please try again later");
    EXPECT_EQ(logouts, 0);
    const auto errors = records("recordError");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message.toStdString(), "| [ZqHttp] 错误数据: null: null\n| GET PATH: /slow");
}

// The first kind is none, so the request fails although wifi is listed behind it. A time-out gives
// the same code, so the empty request list is what shows that nothing was sent.
TEST_F(InterceptorChainTest, NoNetworkFailsAtOnceWithoutReachingTheServer) {
    connectivity->kinds = {ConnectivityResult::none, ConnectivityResult::wifi};
    auto offline = await(api->get<Json>("/__dev/echo").execute());
    ASSERT_TRUE(offline.isLeft());
    EXPECT_EQ(offline.left().code, kNoNetworkCode);
    EXPECT_TRUE(server.requests().empty());

    // Judged by the first kind only; an empty list is no verdict.
    for (auto kinds : {std::vector{ConnectivityResult::wifi, ConnectivityResult::none},
                       std::vector<ConnectivityResult>{}}) {
        connectivity->kinds = kinds;
        EXPECT_TRUE(await(api->get<Json>("/__dev/echo").execute()).isRight());
    }
}

// Every way a request can end, and not one log record holds the token in the clear.
TEST_F(InterceptorChainTest, TokenNeverReachesAnyLogRecord) {
    // Five ways to go wrong: status 503, status 403, a late answer, a dropped connection and a 403
    // inside the body. The echo and the seed endpoint add requests that succeed.
    server.addFault({.path = "/api/e503", .status = 503});
    server.addFault({.path = "/api/e403", .status = 403});
    server.addFault({.path = "/api/slow", .delayMs = 2000});
    server.addFault({.path = "/api/dropped", .drop = true});
    bodyFault("/b403", R"({"code":"403"})");
    for (const char* path :
         {"/__dev/echo", "/e503", "/e403", "/b403", "/dropped", "/user/user/passwordExpiryInfo"})
        await(api->get<Json>(path).execute());
    // The late answer needs its own call with short limits: 100 ms against a delay of 2000 ms.
    await(api->get<Json>("/slow").timeouts(100ms, 100ms).execute());
    // An upload gives the request a form as its body, so that kind of request line is searched
    // too.
    await(api->post<Json>("/__dev/echo").uploadFile("bytes", "f.bin").asMultipart().execute());

    // Eight requests were sent, so one start line for each would not reach ten: endings must have
    // been logged as well. Without this bound the loop below could pass on an almost empty sink.
    ASSERT_GE(sink->records.size(), 10u);
    for (const auto& record : sink->records) {
        SCOPED_TRACE(record.message.toStdString());
        // A token in a stack trace, an error text or an attribute is as readable as one in the
        // message, so these are joined and searched together.
        QString everything = record.message + record.stackTrace.value_or("");
        if (record.error) everything += record.error->text + record.error->typeName;
        for (const auto& [key, value] : record.attributes) everything += key + value;
        // Start lines must show the mask itself; otherwise the test would also pass if the header
        // were missing from the log.
        if (record.level == "debug" && record.message.contains("发起请求")) {
            EXPECT_TRUE(everything.contains("authorization: ******"));
        }
        // The choice goes by the title of the line and not by the path, so the answer lines of the
        // other paths are skipped too.
        if (record.level == "debug" && record.message.contains("收到响应")) continue;  // the echo's own body
        EXPECT_FALSE(everything.contains("secret-token-42"));
    }
}

// The enum's values serve as positions, from connect at 0 to delete_ at 8. A verb inserted in the
// middle shifts the later ones and fails here. The underscore of delete_ avoids the C++ keyword
// and must not show in the name.
TEST(HttpMethodNames, VerbsInDeclarationOrder) {
    const std::pair<HttpMethod, const char*> verbs[] = {
        {HttpMethod::connect, "CONNECT"}, {HttpMethod::head, "HEAD"},   {HttpMethod::options, "OPTIONS"},
        {HttpMethod::patch, "PATCH"},     {HttpMethod::trace, "TRACE"}, {HttpMethod::get, "GET"},
        {HttpMethod::post, "POST"},       {HttpMethod::put, "PUT"},     {HttpMethod::delete_, "DELETE"},
    };
    for (std::size_t i = 0; i < std::size(verbs); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(verbs[i].first), i);
        EXPECT_EQ(name(verbs[i].first), verbs[i].second);
    }
}

TEST_F(HttpTest, GatewayRequestsCarryTheAuthorityAndKeepTheirContentType) {
    // This client has a single interceptor and no default headers, so a Content-Type found by the
    // server was added on the way.
    ApiServiceCustom gateway(server.baseUrl(),
                             {std::make_shared<DorvantisInterceptor>("gateway.example:8443")});
    auto get = await(gateway.get<Json>("/__dev/echo").query({{"q", "x"}}).executeDataEnvelope());
    // The echo answers the standard envelope, so the data envelope fails; the request is what counts.
    ASSERT_TRUE(get.isLeft());
    // This is a copy of the list, which is why it is fetched again after the second request.
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("authority"), "gateway.example:8443");
    // The header has to be missing altogether; an empty value would still fail this check.
    EXPECT_FALSE(requests[0].header("Content-Type").has_value());

    server.clearRequests();
    // The header of a multipart body carries the boundary that separates its parts. An interceptor
    // writing a fixed type over it would leave the server unable to split them.
    await(gateway.post<Json>("/__dev/echo").uploadFile("img", "a.png").asMultipart().executeDataEnvelope());
    requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("authority"), "gateway.example:8443");
    // A missing header becomes empty text, which fails the prefix comparison instead of reading an
    // empty optional.
    EXPECT_EQ(requests[0].header("Content-Type").value_or("").rfind("multipart/form-data; boundary=", 0), 0u);
}

// The geo service's key travels in the query: every failure's trace names the request with it masked.
TEST_F(InterceptorChainTest, TheAppKeyQueryValueIsMaskedInEveryRecord) {
    // Two kinds of failure: one with an answer and a status, one where the connection is lost
    // before an answer.
    server.addFault({.path = "/api/geo503", .status = 503});
    server.addFault({.path = "/api/geoDropped", .drop = true});
    // The key holds characters that change in an address: key/with+signs== becomes
    // key%2Fwith%2Bsigns%3D%3D. A record could show either form, so both are searched for below.
    for (const char* path : {"/geo503", "/geoDropped", "/__dev/echo"})
        await(api->get<Json>(path).query({{"lat", "-1.2864"}, {"appKey", "key/with+signs=="}}).execute());

    int masked = 0;
    ASSERT_GE(sink->records.size(), 5u);
    for (const auto& record : sink->records) {
        SCOPED_TRACE(record.message.toStdString());
        const QString everything = record.message + record.stackTrace.value_or("");
        if (record.level == "debug" && record.message.contains("收到响应")) continue;  // the echo's own body
        EXPECT_FALSE(everything.contains("key/with+signs==")) << everything.toStdString();
        EXPECT_FALSE(everything.contains("key%2Fwith%2Bsigns%3D%3D")) << everything.toStdString();
        // The coordinate must stay readable beside the masked key. Counting these traces shows
        // that the address was logged with a mask, not merely left out.
        if (record.stackTrace.value_or("").contains("?lat=-1.2864&appKey=******")) ++masked;
    }
    EXPECT_EQ(masked, 2);  // both failures
}

}  // namespace
}  // namespace zq_http_kit::testing

namespace zq_http_kit::testing {
namespace {

// The request log writes a mask for the body keys a request names secret, and for every
// "access_token", "token" and "password" of an answer, at any depth.
TEST_F(InterceptorChainTest, CredentialsInBodiesAndAnswersAreMasked) {
    // The secrets lie at different depths: at the top, in a nested object and in an object within
    // a list. The values of userId and tokenCount must survive.
    const Json answer = {
        {"access_token", "answer-access-1"},
        {"userId", 5},
        {"nested", {{"token", "answer-token-2"}, {"list", Json::array({{{"password", "answer-pw-3"}}})}}},
        {"tokenCount", 2}};
    // The code "1" as a string marks success, so execute hands the caller the info part without
    // its envelope.
    bodyFault("/signin", Json{{"code", "1"}, {"message", "ok"}, {"info", answer}}.dump());
    auto result =
        await(api->post<Json>("/signin")
                  .body({{"loginName", "ana"}, {"password", "body-hash-4"}, {"idToken", "body-id-5"}})
                  .secretKeys({"password", "idToken"})
                  .execute());
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ((*result.right())["access_token"], "answer-access-1");  // the caller gets it whole
    const auto debug = records("debug");
    ASSERT_EQ(debug.size(), 2u);
    // Both directions are joined, so one search covers the request and the answer.
    const std::string lines = debug[0].message.toStdString() + debug[1].message.toStdString();
    // The five secrets have different texts, so a failure names the place that let one through.
    for (const char* secret :
         {"answer-access-1", "answer-token-2", "answer-pw-3", "body-hash-4", "body-id-5"})
        EXPECT_EQ(lines.find(secret), std::string::npos) << secret << "\n" << lines;
    // The keys stay in the line and their values are replaced. The order is that of the body and
    // not alphabetical, so the log must also keep the order in which the keys were given.
    EXPECT_NE(lines.find(R"("loginName":"ana","password":"******","idToken":"******")"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find(R"("tokenCount":2)"), std::string::npos) << lines;  // a count is no credential
    EXPECT_NE(lines.find(R"("userId":5)"), std::string::npos) << lines;
}

}  // namespace
}  // namespace zq_http_kit::testing

namespace zq_http_kit::testing {
namespace {

// Qt files a 400 among its protocol failures, with the whole address in its text: the answer is
// still a refused status, and the daily log file holds no query secret of it.
TEST_F(HttpTest, A400AnswerToAnAddressWithAKeyLeavesNoKeyInTheLogFile) {
    // Declared before the logger and the client, so the directory is removed after both are gone.
    QTemporaryDir dir;
    auto logger = std::make_shared<zq_logger_kit::AppLogger>();
    ASSERT_TRUE(logger->init(dir.path()));
    // Lets work that init may have put on the global pool finish before the first request is
    // logged.
    QThreadPool::globalInstance()->waitForDone();
    ApiService api(server.baseUrl(), {std::make_shared<DioLogInterceptor>(logger)});
    // The other two statuses serve as a comparison: all three have to end with the same masking.
    for (int status : {400, 404, 500}) {
        const std::string path = "/geo" + std::to_string(status);
        server.addFault({.path = "/api" + path, .status = status});
        // One secret stands in the path's own query and two come through query(), so the mask has
        // to cover the joined address and not just the map.
        auto result =
            await(api.get<Json>(path + "?sign=path-sign-9")
                      .query({{"lat", "-1.2864"}, {"appKey", "query-key-7"}, {"token", "query-token-8"}})
                      .execute());
        ASSERT_TRUE(result.isLeft()) << status;
        // An error text can quote the address, so the message given to the caller is checked
        // besides the file.
        EXPECT_EQ(result.left().message.find("query-key-7"), std::string::npos) << result.left().message;
    }
    // The files are read next, so lines still waiting have to be written first.
    ASSERT_TRUE(logger->flush());

    QString text;
    for (const auto& name : QDir(dir.path()).entryList({"log_*"}, QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        text += QString::fromUtf8(file.readAll());
    }
    // Fatal and ahead of the search for secrets, which an empty text would pass without proving
    // anything.
    ASSERT_TRUE(text.contains("geo400")) << text.toStdString();
    for (const char* secret : {"query-key-7", "query-token-8", "path-sign-9"})
        EXPECT_FALSE(text.contains(secret)) << secret << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("lat=-1.2864")) << text.toStdString();  // the rest of the address stays
}

TEST_F(HttpTest, A400AnswerIsARefusedStatusWithItsBody) {
    bodyFault("/bad", R"({"code":"400","message":"lat out of range"})", 400);
    // Works one layer below the services, with neither interceptors nor envelope rules, so the
    // outcome is the client's own variant. The client is passed as a shared pointer, which lets
    // the task keep it while it runs.
    auto client = std::make_shared<HttpClient>(BaseOptions{.baseUrl = server.baseUrl()});
    auto outcome = await(HttpClient::fetch(client, {.method = "GET", .path = "/bad"}));
    // Gives null when the outcome is not an error, so an unexpected success ends the test here
    // without an exception.
    const auto* error = std::get_if<HttpError>(&outcome);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->type, HttpErrorType::badResponse);
    // The status is read out of the response held by the error, so its presence has to be settled
    // first.
    ASSERT_TRUE(error->response.has_value());
    EXPECT_EQ(error->response->statusCode, 400);
}

// What the masks let through and what they keep back, texts of addresses and answers alike.
TEST(SecretMask, QuerySecretsOfEveryAddressInATextAreMasked) {
    // Both & and ; separate pairs, while a space or # ends a value. A key in capitals is masked
    // too, and a second address in the same text is treated like the first. Ordinary keys such as
    // lat and page pass, "key=" outside an address is left alone, and an empty value gets no mask.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Error transferring http://h/p?lat=-1.2&appKey=k1 - server replied: Bad Request",
         "Error transferring http://h/p?lat=-1.2&appKey=****** - server replied: Bad Request"},
        {"GET http://h/a?access_token=t&page=2;sessionId=s#x",
         "GET http://h/a?access_token=******&page=2;sessionId=******#x"},
        {"http://h/a?code=c1&KEY=k2 and http://g/b?refreshToken=r",
         "http://h/a?code=******&KEY=****** and http://g/b?refreshToken=******"},
        {"http://h/a?lat=1&lng=2", "http://h/a?lat=1&lng=2"},
        {"no address & no key=", "no address & no key="},
        {"http://h/a?appKey=", "http://h/a?appKey="},
    };
    for (const auto& c : cases) EXPECT_EQ(maskedAddressSecrets(c.text), c.shown) << c.text;
}

// A recording sink keeps every debug line: the answer's refresh token, the customer's phone and
// e-mail are masked wherever they stand, and the rest of the answer stays readable.
TEST_F(InterceptorChainTest, ARecordedAnswerWithARefreshTokenAndAPhoneIsMasked) {
    // The values differ in form: a phone as text, a mobile number as a JSON number, an e-mail
    // under its own key, one inside a sentence and one in a plain list. A mask for strings under
    // exact key names would miss some of them.
    const Json answer = {
        {"refreshToken", "answer-refresh-1"},
        {"customer", {{"name", "Amina"}, {"phone", "+254700111222"}, {"contactMobile", 254700333444}}},
        {"contacts",
         Json::array({{{"email", "amina@shop.example"}}, {{"note", "write to ana@shop.example"}}})},
        {"emails", Json::array({"b@shop.example"})},
        {"amount", "12.50"}};
    bodyFault("/customer", Json{{"code", "1"}, {"message", "ok"}, {"info", answer}}.dump());
    // The body holds a phone and no secretKeys call names it, so its mask has to come from the
    // log's own rules.
    auto result =
        await(api->post<Json>("/customer").body({{"phone", "+254700555666"}, {"name", "x"}}).execute());
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ((*result.right())["customer"]["phone"], "+254700111222");  // the caller gets it whole
    const auto debug = records("debug");
    ASSERT_EQ(debug.size(), 2u);
    const std::string lines = debug[0].message.toStdString() + debug[1].message.toStdString();
    // The phone numbers are searched without their plus sign, so a mask that took away just the
    // sign would be noticed.
    for (const char* secret : {"answer-refresh-1", "254700111222", "254700333444", "amina@shop.example",
                               "b@shop.example", "254700555666"})
        EXPECT_EQ(lines.find(secret), std::string::npos) << secret << "\n" << lines;
    EXPECT_NE(lines.find(R"("name":"Amina")"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("amount":"12.50")"), std::string::npos) << lines;
    EXPECT_NE(lines.find(R"("refreshToken":"******")"), std::string::npos) << lines;

    // an answer that is no JSON is free text: its e-mail addresses and query keys are masked too
    bodyFault("/page", "<p>Write to amina@shop.example or see /a?appKey=k-9 for 2 items</p>", 0, "text/html");
    // Drops the records of the first exchange, so the next request's two lines stand at index 0
    // and 1 again.
    sink->records.clear();
    // The raw execution is used because a page is no envelope, and execute would report it as an
    // error.
    ASSERT_TRUE(await(api->get<Json>("/page").executeRaw()).isRight());
    const auto text = records("debug");
    ASSERT_EQ(text.size(), 2u);
    const std::string page = text[1].message.toStdString();
    EXPECT_EQ(page.find("amina@shop.example"), std::string::npos) << page;
    EXPECT_EQ(page.find("k-9"), std::string::npos) << page;
    // Pins where both masks end: the e-mail at the space before "or", the value k-9 at the space
    // before "for". The words around them stay.
    EXPECT_NE(page.find("Write to ****** or see /a?appKey=****** for 2 items"), std::string::npos) << page;
}

}  // namespace
}  // namespace zq_http_kit::testing
