/*
 * Runs built requests against a loopback devserver and checks both sides of the result: the
 * converted value, or an error with its code, message and transport flag. A request is put
 * together by chained calls on the client and starts with one of the execute calls, which differ
 * in the envelope they expect and the codes they report. The fixture's client has no interceptors,
 * and its error hook stores the error before changing the message, so a test can compare the text
 * before and after. Faults are registered before the request, and cases that share a path clear
 * them in between.
 */
#include "zq_http_kit/test/http_fixture.h"

#include "zq_json_kit/src/json_depth.h"

#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/byte_stream.h"

#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <thread>
#include <utility>

namespace zq_http_kit::testing {
namespace {

using namespace std::chrono_literals;

// A payload that has no reading as the target gives an empty optional and no exception. The text
// "12.9" becomes 12, so the fraction is cut off and not rounded.
TEST(AsT, ConvertsTextFormsByTargetKind) {
    EXPECT_EQ(asT<int>(Json("12.9")), 12);
    EXPECT_EQ(asT<int>(Json("-7")), -7);
    EXPECT_EQ(asT<int>(Json("abc")), std::nullopt);
    // Larger than a 32-bit int can hold (2147483647), so the value must not pass through one on
    // its way.
    EXPECT_EQ(asT<int64_t>(Json(12345678901LL)), 12345678901LL);
    EXPECT_EQ(asT<double>(Json("2.5")), 2.5);
    EXPECT_EQ(asT<double>(Json("x")), std::nullopt);
    EXPECT_EQ(asT<std::string>(Json(15)), "15");
    EXPECT_EQ(asT<std::string>(Json("a")), "a");
    // A null payload is no text at all, not the word null.
    EXPECT_EQ(asT<std::string>(Json()), std::nullopt);

    struct BoolCase {
        Json payload;
        bool expected;
    };
    // Both "1" and "true" read as true. The text "yes" gives false and not an empty optional, so a
    // caller cannot tell it from a real false.
    const BoolCase bools[] = {{Json(1), true},      {Json("1"), true},    {Json("0"), false},
                              {Json("yes"), false}, {Json("true"), true}, {Json(true), true}};
    for (const auto& c : bools) {
        SCOPED_TRACE(c.payload.dump());
        EXPECT_EQ(asT<bool>(c.payload), c.expected);
    }

    auto date = asT<QDateTime>(Json("2024-03-01T10:20:30.500Z"));
    ASSERT_TRUE(date);
    // Compared in UTC, so the time zone of the machine does not matter. The half second must
    // survive.
    EXPECT_EQ(date->toUTC().toString(Qt::ISODateWithMs), "2024-03-01T10:20:30.500Z");
    EXPECT_EQ(asT<QDateTime>(Json("not a date")), std::nullopt);
    // Month 13 carries over into January of the next year, the comma serves as decimal mark, and
    // the offset of three hours is taken off: 08:09:10,5 becomes 05:09:10.500 UTC.
    const auto carried = asT<QDateTime>(Json("2024-13-01 08:09:10,5+0300"));  // the shared date reader
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->toString(Qt::ISODateWithMs), "2025-01-01T05:09:10.500Z");

    // A type without a conversion still compiles and simply yields no value.
    struct Unknown {};
    EXPECT_FALSE(asT<Unknown>(Json("x")).has_value());
}

// Adds a client with neither interceptors nor default headers, so results come from the client and
// its executions alone. The base SetUp has to run first because the client is built on the started
// server's address.
class StandardEnvelopeTest : public HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        api = std::make_unique<CountingClient>(server.baseUrl(), std::vector<std::shared_ptr<Interceptor>>{});
    }
    std::unique_ptr<CountingClient> api;
};

// Envelopes the server may send, and what the standard execution makes of them.
TEST_F(StandardEnvelopeTest, EnvelopeBodiesMapToValuesAndCodes) {
    struct Case {
        const char* body;
        bool right;
        std::optional<std::string> value;  // right side, when right
        const char* code;                  // left side, when left
        const char* messageBeforeHook;
    };
    // Success is the string "1"; a missing or null info is then still a right side, with an empty
    // optional. A missing code gets -10000000011 but keeps the server's message. A field of the
    // wrong type, such as the number 1 as code or 5 as message, spoils the whole envelope and
    // gives the default message. A string code without a message leaves the message empty.
    const Case cases[] = {
        {R"({"code":"1","message":"ok","info":"abc"})", true, "abc", "", ""},
        {R"({"code":"1","info":null})", true, std::nullopt, "", ""},
        {R"({"code":"1"})", true, std::nullopt, "", ""},
        {R"({"message":"x"})", false, {}, "-10000000011", "x"},
        {R"({"code":"0"})", false, {}, "0", ""},
        {R"({"code":"10086","message":"stock is short"})", false, {}, "10086", "stock is short"},
        {R"({"code":1,"message":"number code"})", false, {}, "-10000000011", kDefaultErrorMessage},
        {R"({"code":"0","message":5})", false, {}, "-10000000011", kDefaultErrorMessage},
        {R"(["code","1"])", false, {}, "-10000000011", kDefaultErrorMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.clearFaults();
        // Entries of earlier cases would spoil the count of one hook call below.
        api->seen.clear();
        bodyFault("/envelope", c.body);
        auto result = await(api->get<std::string>("/envelope").execute());
        // Fatal because the lines below read one side of the result according to c.right.
        ASSERT_EQ(result.isRight(), c.right);
        if (c.right) {
            EXPECT_EQ(result.right(), c.value);
            EXPECT_TRUE(api->seen.empty());
        } else {
            EXPECT_EQ(result.left().code, c.code);
            // A failure passes the hook once and a success not at all. The hook gets the error by
            // reference, so "stock is short" is stored as it came and reaches the caller as
            // "hooked:stock is short".
            ASSERT_EQ(api->seen.size(), 1u);
            EXPECT_EQ(api->seen[0].message, c.messageBeforeHook);
            EXPECT_EQ(result.left().message, "hooked:" + std::string(c.messageBeforeHook));
        }
    }
}

TEST_F(StandardEnvelopeTest, ConverterSeesAbsentPayloadAndItsFailureIsTheDefaultError) {
    bodyFault("/noinfo", R"({"code":"1"})");
    int calls = 0;
    // Without an info field the converter is still called, with a null value, so a converter has
    // to cope with null. This one turns it into -1, which arrives as an ordinary success.
    auto absent = await(api->get<int>("/noinfo")
                            .converter([&](const Json& v) -> std::optional<int> {
                                ++calls;
                                return v.is_null() ? -1 : 1;
                            })
                            .execute());
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(absent.isRight());
    EXPECT_EQ(absent.right(), -1);

    // The info has no key "missing", so the converter throws. The execution catches that and
    // reports a left side; the exception does not reach the awaiting code.
    bodyFault("/bad", R"({"code":"1","info":{"id":1}})");
    auto failed = await(
        api->get<int>("/bad").converter([](const Json& v) { return v.at("missing").get<int>(); }).execute());
    ASSERT_TRUE(failed.isLeft());
    EXPECT_EQ(failed.left().code, kDefaultErrorCode);
    EXPECT_EQ(api->seen.back().message, kDefaultErrorMessage);
}

// No fault is set, so the devserver's own data answers, and the expected 90 has to follow that
// data.
TEST_F(StandardEnvelopeTest, SeedEndpointConvertsItsInfo) {
    auto result = await(api->get<Json>("/user/user/passwordExpiryInfo").execute());
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ((*result.right())["passwordRemainingDays"], 90);
}

// What the wire does, and the code each execution reports for it.
TEST_F(StandardEnvelopeTest, TransportFailuresMapToTheirCodes) {
    server.addFault({.path = "/api/unavailable", .status = 503});
    auto unavailable = await(api->get<Json>("/unavailable").execute());
    ASSERT_TRUE(unavailable.isLeft());
    EXPECT_EQ(unavailable.left().code, "503");
    // The status becomes the code, while the message is the default text.
    EXPECT_EQ(api->seen.back().message, kDefaultErrorMessage);

    server.addFault({.path = "/api/slow", .hold = true});  // answered only after the time-outs
    auto slow = await(api->get<Json>("/slow").timeouts(200ms, 200ms).execute());
    ASSERT_TRUE(slow.isLeft());
    EXPECT_EQ(slow.left().code, kNoNetworkCode);

    // This client is aimed at a port that was just released, so the connection is refused. The
    // code is the same as for the time-out above, and callers cannot tell the two apart by it.
    CountingClient refusedApi("http://127.0.0.1:" + std::to_string(closedPort()) + "/api", {});
    auto refused = await(refusedApi.get<Json>("/x").execute());
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().code, kNoNetworkCode);

    // No error status is set here; it is the body that is no envelope, so the default code is
    // reported and not a status.
    bodyFault("/html", "<html><body>login</body></html>", 0, "text/html");
    auto html = await(api->get<Json>("/html").execute());
    ASSERT_TRUE(html.isLeft());
    EXPECT_EQ(html.left().code, kDefaultErrorCode);

    // The header promises JSON but the text breaks off. The parse failure has to come back as a
    // left side.
    bodyFault("/broken-json", "{\"code\":\"1\",", 0, "application/json;charset=UTF-8");
    auto broken = await(api->get<Json>("/broken-json").execute());
    ASSERT_TRUE(broken.isLeft());
    EXPECT_EQ(broken.left().code, kDefaultErrorCode);

    // A connection that was made and then lost counts as the default error, unlike one that could
    // not be made.
    server.addFault({.path = "/api/dropped", .drop = true});
    auto dropped = await(api->get<Json>("/dropped").execute());
    ASSERT_TRUE(dropped.isLeft());
    EXPECT_EQ(dropped.left().code, kDefaultErrorCode);
}

// A huge list arrives whole; one longer than an answer may hold is refused, never cut.
TEST_F(StandardEnvelopeTest, HugeBodyArrivesWhole) {
    auto result = await(api->get<Json>("/__dev/bulk?items=60000").execute());
    ASSERT_TRUE(result.isRight());
    const Json& rows = *result.right();
    ASSERT_EQ(rows.size(), 60000u);
    // The rows are numbered from 0, so the last id 59999 together with the size shows that the end
    // was not cut off.
    EXPECT_EQ(rows.back()["id"], 59999);
    // One row above the limit is the shortest list that has to be refused. It is computed from the
    // constant, so the test follows a change of the limit.
    const auto longer = zq_json_kit::kMaxJsonListRows + 1;
    auto refused = await(api->get<Json>("/__dev/bulk?items=" + std::to_string(longer)).execute());
    ASSERT_TRUE(refused.isLeft());
    // The error names its reason, so a caller can tell an overlong list from other unusable
    // answers.
    EXPECT_EQ(refused.left().answerFault, AnswerFault::tooManyRows);
}

// A reader marked thread-free reads a payload of many records on the pool, where the window does
// not wait for it, and a small one in place; what it throws is told on the calling thread.
TEST_F(StandardEnvelopeTest, ARecordReaderMarkedOffThreadReadsABigPayloadOnThePool) {
    // The test's own thread plays the part of the window's thread: it starts the requests and
    // awaits them.
    const auto window = std::this_thread::get_id();
    // The converter writes this, perhaps on a pool thread, and the test reads it after await has
    // returned, so the two do not overlap.
    std::thread::id readOn;
    const auto rows = [&](const Json& info) -> std::optional<std::size_t> {
        readOn = std::this_thread::get_id();
        return info.size();
    };
    // Size and mark are varied separately: ten marked rows stay on the thread, and so do 65,536
    // unmarked ones. Neither is enough without the other.
    const struct {
        const char* name;
        int items;
        bool marked;
        bool onThePool;
    } cases[] = {
        {"a page of 65,536 rows", 65536, true, true},
        {"ten rows", 10, true, false},
        {"a reader not marked", 65536, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held in a variable because the mark is set in some cases only. The calls change the
        // builder itself, so their results need not be kept.
        auto builder = api->get<std::size_t>("/__dev/bulk?items=" + std::to_string(c.items));
        builder.converter(rows);
        if (c.marked) builder.readOffThread();
        auto read = await(builder.execute());
        ASSERT_TRUE(read.isRight());
        EXPECT_EQ(*read.right(), std::size_t(c.items));
        EXPECT_EQ(readOn != window, c.onThePool);
    }

    // No lock guards this list, although the reader throws on a pool thread: the callback that
    // fills it runs on the awaiting thread, as the comparison below checks.
    std::vector<std::pair<std::string, std::thread::id>> told;
    const auto failing = [&](const Json&) -> std::optional<std::size_t> {
        readOn = std::this_thread::get_id();
        throw std::runtime_error("row 7 has no id");
    };
    auto failed = await(api->get<std::size_t>("/__dev/bulk?items=65536")
                            .converter(failing)
                            .readOffThread([&](const std::string& cause) {
                                told.emplace_back(cause, std::this_thread::get_id());
                            })
                            .execute());
    ASSERT_TRUE(failed.isLeft());
    EXPECT_EQ(failed.left().code, kDefaultErrorCode);
    EXPECT_NE(readOn, window);
    // Comparing the whole list also shows that the callback ran once and got the exception's text
    // unchanged.
    EXPECT_EQ(told, (std::vector<std::pair<std::string, std::thread::id>>{{"row 7 has no id", window}}));
}

// The executions other than the standard one report the HTTP client's own message and
// know no cancel code.
TEST_F(StandardEnvelopeTest, CancelGivesItsCodeOnlyToTheStandardExecution) {
    // A held request stays open until it is released, so no answer can arrive ahead of the cancel.
    server.addFault({.path = "/api/hang", .hold = true});
    // each bag is cancelled once the server holds its request: the cancel meets it on its way
    std::shared_ptr<APIDisposeBag> cancelNext;
    // The test itself is waiting inside await, so the cancel has to come from a timer served by
    // the same thread's event loop.
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        // The exchange empties cancelNext before cancel runs, so later ticks find nothing to do
        // and a bag is cancelled once.
        if (cancelNext && server.heldRequests() > 0) std::exchange(cancelNext, nullptr)->cancel();
    });
    canceller.start(5);
    auto bag = std::make_shared<APIDisposeBag>();
    cancelNext = bag;
    auto standard = await(api->get<Json>("/hang").cancelWith(bag).execute());
    ASSERT_TRUE(standard.isLeft());
    EXPECT_EQ(standard.left().code, kCancelledCode);
    // Lets go of the first request, so that it is not counted as held when the second bag waits
    // for its own request to arrive.
    server.releaseHeld();

    auto rawBag = std::make_shared<APIDisposeBag>();
    cancelNext = rawBag;
    auto raw = await(api->get<Json>("/hang").cancelWith(rawBag).executeRaw());
    ASSERT_TRUE(raw.isLeft());
    EXPECT_EQ(raw.left().code, kDefaultErrorCode);
    EXPECT_EQ(api->seen.back().message, "The request was cancelled");

    // A bag cancelled before the request starts ends it without sending anything.
    server.clearRequests();
    // This is the bag cancelled in the first part. It stays cancelled, so new requests need a new
    // bag.
    auto late = await(api->get<Json>("/hang").cancelWith(bag).execute());
    EXPECT_EQ(late.left().code, kCancelledCode);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(StandardEnvelopeTest, RawAndDataEnvelopeExecutions) {
    bodyFault("/raw", R"({"code":"1","info":[1,2]})");
    // The raw execution returns the whole body with its envelope and does not use the converter:
    // info is still [1,2] and not "converted".
    auto raw =
        await(api->get<Json>("/raw").converter([](const Json&) { return Json("converted"); }).executeRaw());
    ASSERT_TRUE(raw.isRight());
    EXPECT_EQ((*raw.right())["info"], Json::array({1, 2}));

    server.addFault({.path = "/api/raw503", .status = 503});
    auto raw503 = await(api->get<Json>("/raw503").executeRaw());
    EXPECT_EQ(raw503.left().code, "503");

    CountingClient refusedApi("http://127.0.0.1:" + std::to_string(closedPort()), {});
    auto refused = await(refusedApi.get<Json>("/x").executeRaw());
    EXPECT_EQ(refused.left().code, kNoNetworkCode);
    EXPECT_NE(refusedApi.seen.back().message, kDefaultErrorMessage);  // the client's own text

    // This envelope differs from the standard one in two ways: success is "200", and the payload
    // stands in data. The "1" that means success elsewhere is therefore a failure in the next
    // request and is passed on as its code.
    bodyFault("/gateway", R"({"code":"200","message":"OK","data":{"city":"Nairobi"}})");
    auto gateway = await(api->get<std::string>("/gateway")
                             .converter([](const Json& v) { return v.at("city").get<std::string>(); })
                             .executeDataEnvelope());
    ASSERT_TRUE(gateway.isRight());
    EXPECT_EQ(gateway.right(), "Nairobi");

    bodyFault("/gateway-fail", R"({"code":"1","message":"wrong envelope"})");
    auto gatewayFail = await(api->get<Json>("/gateway-fail").executeDataEnvelope());
    EXPECT_EQ(gatewayFail.left().code, "1");
    EXPECT_EQ(api->seen.back().message, "wrong envelope");
}

TEST_F(StandardEnvelopeTest, StreamDeliversTheBodyAndRefusesErrorPages) {
    auto result = await(api->get<Json>("/__dev/bulk?items=20000").asStream().executeStream());
    ASSERT_TRUE(result.isRight());
    auto stream = result.right();
    // The result is already a right side before the body has been read, so a failure on the way
    // would show in the stream's own error, which is checked after reading to the end.
    const QByteArray body = await(stream->readAll());
    EXPECT_FALSE(stream->error());
    EXPECT_EQ(Json::parse(body.toStdString())["info"].size(), 20000u);

    // The status is refused before a stream is handed out, so the caller gets a left side with the
    // code and no error page to read.
    server.addFault({.path = "/api/stream-error", .status = 502});
    auto failed = await(api->get<Json>("/stream-error").asStream().executeStream());
    ASSERT_TRUE(failed.isLeft());
    EXPECT_EQ(failed.left().code, "502");
}

TEST_F(StandardEnvelopeTest, RequestCarriesHeadersQueryAndBody) {
    // The client's default udid is u1 and the request below gives "override"; for the same name
    // the request's own header wins. A header set after construction is sent as well.
    CountingClient withHeaders(
        server.baseUrl(), {}, HeaderMap{{"Content-Type", "application/json; charset=UTF-8"}, {"udid", "u1"}});
    withHeaders.setHeader("authorization", "Bearer live");
    // The path already has a query, and query() must add to it without replacing it. The number 2
    // arrives as the text "2", as an address carries nothing but text.
    auto result = await(withHeaders.post<Json>("/__dev/echo?id=7")
                            .query({{"page", 2}, {"tags", Json::array({"a", "b"})}})
                            .headers({{"udid", "override"}})
                            .body({{"name", "a & b"}})
                            .execute());
    ASSERT_TRUE(result.isRight());
    const Json& echo = *result.right();
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["query"]["id"], "7");
    EXPECT_EQ(echo["query"]["page"], "2");
    EXPECT_EQ(echo["headers"]["udid"], "override");
    EXPECT_EQ(echo["headers"]["authorization"], "Bearer live");
    EXPECT_EQ(echo["headers"]["content-type"], "application/json; charset=UTF-8");
    // The echo returns the body as text, so it is parsed once more. The ampersand must come back
    // as it was sent.
    EXPECT_EQ(Json::parse(echo["body"].get<std::string>())["name"], "a & b");
}

TEST_F(StandardEnvelopeTest, MultipartBodiesKeepTheirBoundary) {
    // The default type of this client is JSON. A multipart request has to replace it, since the
    // server cannot split the parts without the boundary in the header.
    CountingClient jsonDefault(server.baseUrl(), {},
                               HeaderMap{{"Content-Type", "application/json; charset=UTF-8"}});
    auto upload = await(jsonDefault.post<Json>("/__dev/echo")
                            .uploadFile("chunk-bytes", "log.zip", {{"chunkIndex", "0"}, {"uploadId", "u9"}})
                            .asMultipart()
                            .execute());
    ASSERT_TRUE(upload.isRight());
    const Json& echo = *upload.right();
    EXPECT_EQ(echo["headers"]["content-type"].get<std::string>().rfind("multipart/form-data; boundary=", 0),
              0u);
    // The map given to uploadFile turns into ordinary form fields beside the file, which itself
    // travels under the field name "file".
    EXPECT_EQ(echo["fields"]["uploadId"], "u9");
    EXPECT_EQ(echo["files"][0]["name"], "file");
    EXPECT_EQ(echo["files"][0]["filename"], "log.zip");
    EXPECT_EQ(echo["files"][0]["content"], "chunk-bytes");

    QTemporaryDir dir;
    // The space in the name has to come through in the file name that fileBody sends.
    const std::string photo = (dir.path() + "/visit photo.jpg").toStdString();
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before a request reads it.
    std::ofstream(photo, std::ios::binary) << "jpeg";
    // An image is sent as img.png with type image/png although the path ends in .jpg, while
    // fileBody keeps the last part of the path.
    auto image = await(api->post<Json>("/__dev/echo").imageBody(photo).execute());
    EXPECT_EQ((*image.right())["files"][0]["filename"], "img.png");
    EXPECT_EQ((*image.right())["files"][0]["contentType"], "image/png");
    auto file = await(api->post<Json>("/__dev/echo").fileBody(photo).execute());
    EXPECT_EQ((*file.right())["files"][0]["filename"], "visit photo.jpg");

    // Forgets the uploads above, so that the empty list at the end speaks for the missing file
    // alone: it is reported before anything is sent.
    server.clearRequests();
    auto missing = await(api->post<Json>("/__dev/echo").fileBody(photo + ".gone").execute());
    ASSERT_TRUE(missing.isLeft());
    EXPECT_EQ(missing.left().code, kDefaultErrorCode);
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace zq_http_kit::testing

namespace zq_http_kit::testing {
namespace {

// Only the server's own refusal clears the transport flag: callers fall back to local data on
// everything else.
TEST_F(StandardEnvelopeTest, OnlyTheServersRefusalIsNoTransportFailure) {
    struct Case {
        const char* name;
        devserver::Fault fault;
        bool transport;
    };
    // An envelope without a code still counts as the server's refusal. An HTML page does not, even
    // though the server answered.
    const Case cases[] = {
        {"a refusal", {.path = "/api/t", .body = R"({"code":"10086","message":"no"})"}, false},
        {"a refusal without a code", {.path = "/api/t", .body = R"({"message":"no"})"}, false},
        {"a status 503", {.path = "/api/t", .status = 503}, true},
        {"no envelope", {.path = "/api/t", .body = "<html></html>", .contentType = "text/html"}, true},
        {"a dropped connection", {.path = "/api/t", .drop = true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so the fault of the previous case has to go first.
        server.clearFaults();
        server.addFault(c.fault);
        auto result = await(api->get<Json>("/t").execute());
        ASSERT_TRUE(result.isLeft());
        EXPECT_EQ(result.left().transport, c.transport);
    }
    server.clearFaults();
    // The server agreed here and the converter threw. The flag is set all the same, so a caller
    // falls back to local data although an answer arrived.
    bodyFault("/t", R"({"code":"1","info":{"id":1}})");
    auto converterFailed =
        await(api->get<int>("/t").converter([](const Json& v) { return v.at("x").get<int>(); }).execute());
    ASSERT_TRUE(converterFailed.isLeft());
    EXPECT_TRUE(converterFailed.left().transport);
    CountingClient refusedApi("http://127.0.0.1:" + std::to_string(closedPort()) + "/api", {});
    auto refused = await(refusedApi.get<Json>("/x").execute());
    ASSERT_TRUE(refused.isLeft());
    EXPECT_TRUE(refused.left().transport);
    server.clearFaults();
    // The delay of 3000 ms outlasts the limit of 200 ms, so the request ends without having seen
    // an answer.
    server.addFault({.path = "/api/t", .delayMs = 3000});
    auto slow = await(api->get<Json>("/t").timeouts(200ms, 200ms).execute());
    ASSERT_TRUE(slow.isLeft());
    EXPECT_TRUE(slow.left().transport);
}

}  // namespace
}  // namespace zq_http_kit::testing
