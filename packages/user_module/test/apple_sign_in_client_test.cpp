// The desktop Apple sign-in with a browser stand-in over real loopback sockets: the authorization
// address, the callbacks that decide a request and those that must not, the failures, the
// process-wide request slot and the nonce.
#include "../../../tests/support/await_task.h"
#include "core_base/src/di/di.h"
#include "desktop_sign_in_support.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/helper/apple_sign/sign_in_with_apple_windows_client.h"
#include "user_module/src/helper/browser/sign_in_random.h"
#include "user_module/src/helper/loopback/loopback_http_server.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace user_module::testing {
namespace {

using Kind = AppleSignInFailure::Kind;
using Result = SignInWithAppleWindowsClient::Result;

const WebAuthenticationOptions kAppleOptions{
    "com.example.pos.web", "https://api.example.com/api/user/socialLogin/apple/windows/callback"};
const std::vector<AppleIdAuthorizationScopes> kBothScopes{AppleIdAuthorizationScopes::email,
                                                          AppleIdAuthorizationScopes::fullName};
// Has 32 characters, like a generated nonce, and none that needs escaping in JSON, because
// appleClaims() pastes it in as it is.
constexpr const char* kNonce = "n0nce-Of.Thirty_Two-Characters00";

// The form in which the parts of a JSON Web Token are written: URL-safe alphabet, no trailing "=".
QByteArray appleBase64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// An unsigned identity token with the given payload.
QByteArray appleToken(const QByteArray& payload) {
    // Three parts joined by dots. The header and the last part are fixed text, so the same payload
    // gives the same token each time, and a test can rebuild a token to compare it with the
    // credential's.
    return appleBase64Url(R"({"alg":"RS256","kid":"k1"})") + '.' + appleBase64Url(payload) + ".c2lnbmF0dXJl";
}

// A null `email` leaves the claim out altogether. Both arguments are inserted without escaping, so
// they must not contain quotes or backslashes.
QByteArray appleClaims(const char* nonce, const char* email = "token@example.com") {
    QByteArray claims =
        QByteArray(R"({"iss":"https://appleid.apple.com","sub":"001234.apple.user","nonce":")") + nonce + '"';
    if (email) claims += QByteArray(R"(,"email":")") + email + '"';
    return claims + '}';
}

// Encodes "&", "=", "+" and the quotes of JSON too, so a value cannot break up the query it is
// placed in.
QByteArray appleEncoded(const QByteArray& value) {
    return QUrl::toPercentEncoding(QString::fromUtf8(value));
}

// A callback target from parameters given unencoded; a null value leaves the parameter out.
QByteArray appleCallback(const std::vector<std::pair<const char*, QByteArray>>& params,
                         const char* path = "/apple/callback") {
    QByteArray target = path;
    char separator = '?';
    for (const auto& [name, value] : params) {
        // Null and empty differ here: state "s", a null code and an empty user give
        // "/apple/callback?state=s&user=". Because the separator changes only after a parameter is
        // written, "?" stays in front of the first one present.
        if (value.isNull()) continue;
        target += separator + QByteArray(name) + '=' + appleEncoded(value);
        separator = '&';
    }
    return target;
}

class AppleSignInClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Done here and not at the end of the test that registers the settings, so that they are
        // also removed when an ASSERT leaves that test early.
        core_module::DI::unregister<SignInWithAppleWindowsClient::Settings>();
        // The request slot belongs to the process, not to a client: a request left in it would
        // turn the next test's request into a repeated one.
        EXPECT_FALSE(SignInWithAppleWindowsClient::hasRequestInFlight());
    }

    // The defaults give a test ample time to answer and keep the wait after the page short. Tests
    // about the time-out or the delay pass their own values.
    SignInWithAppleWindowsClient client(std::chrono::milliseconds timeout = std::chrono::seconds(20),
                                        std::chrono::milliseconds delay = std::chrono::milliseconds(10)) {
        return SignInWithAppleWindowsClient(
            {.urlOpener = browser, .port = port, .timeout = timeout, .completionDelay = delay});
    }

    // Returns the task without waiting for it, since the test has to send the callback in between.
    // Callers keep the client in a local variable declared before the task, so it outlives the
    // request.
    QCoro::Task<Result> start(SignInWithAppleWindowsClient& c) {
        return c.requestCredential(kNonce, kBothScopes, kAppleOptions);
    }

    // The state is drawn anew for each request and can be learned only from the opened address, so
    // this is meaningful only after start().
    QByteArray state() const { return browser->param("state").toUtf8(); }

    // The callback Apple's page leads to, through the back end, with what it carries.
    QByteArray genuine(const QByteArray& user = QByteArray()) const {
        // The code, the token with the matching nonce and the current state together make a
        // callback the client accepts. The default `user` is null, which leaves that parameter
        // out.
        return appleCallback({{"state", state()},
                              {"code", "c0de.apple"},
                              {"id_token", appleToken(appleClaims(kNonce))},
                              {"user", user}});
    }

    std::shared_ptr<BrowserStandIn> browser = std::make_shared<BrowserStandIn>();
    // A free port picked for each test in place of the application's fixed one, so test processes
    // running at once do not compete for it.
    quint16 port = freeLoopbackPort();
};

TEST_F(AppleSignInClientTest, TheAuthorizationAddressCarriesApplesParametersInOrder) {
    const QUrl url = appleAuthorizationUrl(kAppleOptions, kBothScopes, "st4te", "n0nce");
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.host(), SignInWithAppleWindowsClient::kAuthorizationHost);
    EXPECT_EQ(url.path(), "/auth/authorize");
    // Decoded so that "code id_token" compares with its space. The list keeps the order of the
    // address, so the comparison also fails if two parameters change places.
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    const QList<QPair<QString, QString>> expected{
        {"client_id", "com.example.pos.web"},
        {"redirect_uri", "https://api.example.com/api/user/socialLogin/apple/windows/callback"},
        {"response_type", "code id_token"},
        {"response_mode", "form_post"},
        {"scope", "email name"},
        {"state", "st4te"},
        {"nonce", "n0nce"},
    };
    EXPECT_EQ(items, expected);
    const auto reversed =
        appleAuthorizationUrl(kAppleOptions, {AppleIdAuthorizationScopes::fullName}, "s", "n");
    EXPECT_EQ(QUrlQuery(reversed).queryItemValue("scope"), "name");
}

TEST_F(AppleSignInClientTest, AGenuineCallbackIsAnsweredWithThePageAndTheCredentialFollowsHalfASecondLater) {
    auto c = client(std::chrono::seconds(20), std::chrono::milliseconds(500));
    auto task = start(c);
    ASSERT_EQ(browser->opened.size(), 1u);
    const QString st = browser->param("state");
    // 43 is the length of 32 bytes in Base64 without padding: 256 bits at 6 bits per character
    // make 42.67, rounded up.
    EXPECT_EQ(st.size(), 43);
    EXPECT_FALSE(st.contains('='));
    EXPECT_EQ(browser->param("nonce"), kNonce);

    QElapsedTimer sinceAnswer;
    const auto answer = browserGet(
        port, genuine(R"({"name":{"firstName":"Ada","lastName":"Lovelace"},"email":"user@example.com"})"));
    sinceAnswer.start();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.header("content-type"), "text/html; charset=utf-8");
    EXPECT_TRUE(answer.body.contains("<html"));
    EXPECT_FALSE(task.isReady());  // the page reaches the browser before the listener closes

    const Result result = pavu_test::await(std::move(task));
    // The clock starts only after the answer has been read, a little later than the client's own
    // 500 ms delay, so the limit is set at 450.
    EXPECT_GE(sinceAnswer.elapsed(), 450);
    ASSERT_TRUE(result.isRight());
    const auto& credential = result.right();
    EXPECT_EQ(credential.userIdentifier, "001234.apple.user");
    EXPECT_EQ(credential.givenName, "Ada");
    EXPECT_EQ(credential.familyName, "Lovelace");
    EXPECT_EQ(credential.email, "token@example.com");  // the token's claim before the user record
    EXPECT_EQ(credential.authorizationCode, "c0de.apple");
    EXPECT_EQ(credential.identityToken, appleToken(appleClaims(kNonce)).toStdString());
    EXPECT_EQ(credential.state, st.toStdString());
    // By the time the credential is delivered the listener must already be closed, leaving the
    // port to the next request.
    EXPECT_FALSE(accepting(port));
}

// Each row sends one callback and lists the credential expected from it. A broken or missing
// `user` costs only the names, and the e-mail if the token lacks it; the sign-in itself still
// succeeds.
TEST_F(AppleSignInClientTest, TheCredentialTakesItsFieldsFromTheCallback) {
    struct Case {
        const char* name;
        // Null leaves the parameter out and "" sends it empty; the table has a row for each, and
        // both must read as no user.
        QByteArray user;
        const char* tokenEmail;
        QByteArray code;
        // An unset value means the credential must have no such field, which is not the same as an
        // empty string.
        std::optional<std::string> given, family, email;
        std::string authorizationCode;
    };
    const Case cases[] = {
        {"names only from a present user", {}, "token@example.com", "c", {}, {}, "token@example.com", "c"},
        {"the user's e-mail when the token has none",
         R"({"name":{"firstName":"Ada"},"email":"user@example.com"})",
         nullptr,
         "c",
         "Ada",
         {},
         "user@example.com",
         "c"},
        {"an empty user is none", "", "token@example.com", "c", {}, {}, "token@example.com", "c"},
        {"a user that is not JSON gives no names",
         "{oops",
         "token@example.com",
         "c",
         {},
         {},
         "token@example.com",
         "c"},
        {"a user that is no object", R"(["Ada"])", nullptr, "c", {}, {}, {}, "c"},
        {"a missing code is the empty code",
         R"({"name":{"lastName":"Byron"}})",
         "t@example.com",
         {},
         {},
         "Byron",
         "t@example.com",
         ""},
    };
    // A request ends with its first accepted callback, so each row needs a new one. All rows share
    // the port, which works only if the previous listener is closed when its result arrives.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cl = client();
        auto task = start(cl);
        const auto answer =
            browserGet(port, appleCallback({{"state", state()},
                                            {"code", c.code},
                                            {"id_token", appleToken(appleClaims(kNonce, c.tokenEmail))},
                                            {"user", c.user}}));
        EXPECT_EQ(answer.status, 200);
        const Result result = pavu_test::await(std::move(task));
        ASSERT_TRUE(result.isRight());
        EXPECT_EQ(result.right().givenName, c.given);
        EXPECT_EQ(result.right().familyName, c.family);
        EXPECT_EQ(result.right().email, c.email);
        EXPECT_EQ(result.right().authorizationCode, c.authorizationCode);
    }
}

// One request has to survive the whole table of stray callbacks and still accept the genuine one
// afterwards. Anything able to reach the local port could otherwise end a sign-in it does not
// belong to.
TEST_F(AppleSignInClientTest, OnlyTheExpectedCallbackDecidesTheRequest) {
    // Collects the messages logged during the request, to be searched at the end for values that
    // must not appear in them.
    const auto recorder = std::make_shared<zq_logger_kit::RecordingLogger>();
    core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
        std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recorder}));
    auto c = client();
    auto task = start(c);
    const QByteArray token = appleToken(appleClaims(kNonce));
    struct Case {
        const char* name;
        QByteArray request;
        int status;  // 0: the connection is closed without an answer
    };
    // The state with one more letter catches a comparison that stops at the shorter length. The
    // padding alone is as long as the permitted head, so the oversized request surely exceeds it;
    // the malformed one lacks the HTTP version.
    const std::vector<Case> cases = {
        {"another path",
         "GET " + appleCallback({{"state", state()}, {"id_token", token}}, "/other") + " HTTP/1.1\r\n\r\n",
         404},
        {"another method", "POST " + genuine() + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 404},
        {"no state", "GET " + appleCallback({{"code", "c"}, {"id_token", token}}) + " HTTP/1.1\r\n\r\n", 403},
        {"another state",
         "GET " + appleCallback({{"state", "forged"}, {"code", "c"}, {"id_token", token}}) +
             " HTTP/1.1\r\n\r\n",
         403},
        {"this state with one more letter",
         "GET " + appleCallback({{"state", state() + "x"}, {"id_token", token}}) + " HTTP/1.1\r\n\r\n", 403},
        {"a cancellation with another state",
         "GET " + appleCallback({{"state", "forged"}, {"error", "user_cancelled"}}) + " HTTP/1.1\r\n\r\n",
         403},
        {"an oversized head",
         "GET " + genuine() + "&pad=" + QByteArray(LoopbackHttpServer::kMaxHeadBytes, 'p') +
             " HTTP/1.1\r\n\r\n",
         0},
        {"a malformed head", "GET " + genuine() + "\r\n\r\n", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto answer = sendRaw(port, k.request);
        EXPECT_EQ(answer.answered, k.status != 0);
        EXPECT_EQ(answer.status, k.status);
        if (k.status == 403) {
            EXPECT_EQ(answer.body, SignInWithAppleWindowsClient::kInvalidCallback);
        }
        // Checked after each row, so a failure names the request that wrongly decided the task.
        EXPECT_FALSE(task.isReady());
    }
    EXPECT_EQ(browserGet(port, genuine()).status, 200);
    const Result result = pavu_test::await(std::move(task));
    // Removed before the first ASSERT, which could leave the test early and keep the recording
    // logger registered for later tests.
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right().authorizationCode, "c0de.apple");
    // the log tells what happened, never what a callback carried
    ASSERT_FALSE(recorder->records.empty());
    for (const auto& record : recorder->records) {
        SCOPED_TRACE(record.message.toStdString());
        for (const QByteArray& secret : {state(), QByteArray("c0de.apple"), token, QByteArray(kNonce)})
            EXPECT_FALSE(record.message.toUtf8().contains(secret));
    }
}

// The state matches in each row, so the callback belongs to this request and its refusal is final.
// A wrong state, in contrast, leaves the request waiting.
TEST_F(AppleSignInClientTest, ACallbackWithThisStateButNoValidTokenEndsTheRequestRefused) {
    // the right claims, written with "+" or "/": not URL-safe Base64
    const auto standardAlphabetToken = [] {
        for (int filler = 0;; ++filler) {
            const QByteArray claims =
                R"({"nonce":")" + QByteArray(kNonce) + R"(","x":")" + QByteArray(filler, '?') + R"(>"})";
            const QByteArray encoded = claims.toBase64(QByteArray::OmitTrailingEquals);
            if (encoded.contains('+') || encoded.contains('/')) return "aGVhZA." + encoded + ".c2ln";
        }
    };
    struct Case {
        const char* name;
        QByteArray token;  // null: no id_token
        QByteArray error;
        Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {"no id_token", {}, {}, Kind::state, "Apple sign in nonce mismatch"},
        {"a token of two parts",
         "aGVhZA." + appleBase64Url(appleClaims(kNonce)),
         {},
         Kind::state,
         "Apple sign in nonce mismatch"},
        {"a token of four parts",
         appleToken(appleClaims(kNonce)) + ".more",
         {},
         Kind::state,
         "Apple sign in nonce mismatch"},
        {"a middle part that is not base64url",
         "aGVhZA.%%%***.c2ln",
         {},
         Kind::state,
         "Apple sign in nonce mismatch"},
        {"a middle part in the standard alphabet",
         standardAlphabetToken(),
         {},
         Kind::state,
         "Apple sign in nonce mismatch"},
        {"a middle part that is not UTF-8",
         "aGVhZA." + appleBase64Url("{\"nonce\":\"\xff\xfe\"}") + ".c2ln",
         {},
         Kind::state,
         "Apple sign in nonce mismatch"},
        {"a middle part that is a JSON list",
         appleToken(R"(["nonce"])"),
         {},
         Kind::state,
         "Apple sign in nonce mismatch"},
        {"a middle part that is no JSON",
         appleToken("nonce"),
         {},
         Kind::state,
         "Apple sign in nonce mismatch"},
        {"another nonce",
         appleToken(appleClaims("another-nonce")),
         {},
         Kind::state,
         "Apple sign in nonce mismatch"},
        {"a nonce that is a number",
         appleToken(R"({"nonce":32})"),
         {},
         Kind::state,
         "Apple sign in nonce mismatch"},
        {"the user cancelled", appleToken(appleClaims(kNonce)), "user_cancelled", Kind::canceled,
         "The user canceled the Apple authorization request"},
    };
    // The cancelled row carries a valid token, so only its `error` can be the reason for the
    // different outcome. The browser gets the same 403 page in each row; the cause shows only in
    // the result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cl = client();
        auto task = start(cl);
        const auto answer = browserGet(
            port,
            appleCallback({{"state", state()}, {"code", "c"}, {"id_token", c.token}, {"error", c.error}}));
        EXPECT_EQ(answer.status, 403);
        EXPECT_EQ(answer.body, SignInWithAppleWindowsClient::kInvalidCallback);
        const Result result = pavu_test::await(std::move(task));
        ASSERT_TRUE(result.isLeft());
        EXPECT_EQ(result.left().kind, c.kind);
        EXPECT_EQ(result.left().message, c.message);
        EXPECT_EQ(result.left().isCancellation(), c.kind == Kind::canceled);
        EXPECT_FALSE(accepting(port));
    }
}

TEST_F(AppleSignInClientTest, OtherErrorsAreNotExaminedAndALateCallbackChangesNothing) {
    // The delay of 300 ms keeps the listener open long enough for a second callback to arrive
    // after the first has decided the request.
    auto c = client(std::chrono::seconds(20), std::chrono::milliseconds(300));
    auto task = start(c);
    const QByteArray first = appleCallback({{"state", state()},
                                            {"code", "first"},
                                            {"error", "invalid_request"},
                                            {"id_token", appleToken(appleClaims(kNonce))}});
    // An error other than the cancellation does not outweigh a valid state and token: this
    // callback is accepted although it carries "invalid_request".
    EXPECT_EQ(browserGet(port, first).status, 200);
    // within the page's half second the listener still answers, but the request is decided
    const QByteArray second = appleCallback(
        {{"state", state()}, {"code", "second"}, {"id_token", appleToken(appleClaims(kNonce))}});
    // The late callback gets the ordinary page as well, but its code is dropped: the credential
    // below carries "first".
    EXPECT_EQ(browserGet(port, second).status, 200);
    const Result result = pavu_test::await(std::move(task));
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right().authorizationCode, "first");
}

TEST_F(AppleSignInClientTest, ATakenPortFailsWithTheAddressPortAndCause) {
    // Occupies the port before the request starts, so the client's own attempt to listen must
    // fail.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, port));
    auto c = client();
    const Result result = pavu_test::await(start(c));
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().kind, Kind::configuration);
    const std::string prefix =
        "Unable to start Apple sign in callback server on 127.0.0.1:" + std::to_string(port) + ": ";
    // rfind with position 0 matches only at the start, so this tests the prefix. The size check
    // below then requires some cause after it, whose wording depends on the system and is not
    // compared.
    EXPECT_EQ(result.left().message.rfind(prefix, 0), 0u) << result.left().message;
    EXPECT_GT(result.left().message.size(), prefix.size());
    EXPECT_STREQ(result.left().typeName(), "SignInWithAppleWindowsConfigurationException");
    holder.close();

    // A new request on the freed port succeeds, which shows that the failed start did not stay in
    // the process-wide slot.
    auto again = client();
    auto task = start(again);
    EXPECT_EQ(browserGet(port, genuine()).status, 200);
    EXPECT_TRUE(pavu_test::await(std::move(task)).isRight());
}

// Without a browser no callback can come, so the request must fail right away and not sit out its
// 20 seconds.
TEST_F(AppleSignInClientTest, ABrowserThatCannotOpenClosesTheListenerAtOnce) {
    browser->opens = false;
    auto c = client();
    const Result result = pavu_test::await(start(c));
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().kind, Kind::configuration);
    EXPECT_EQ(result.left().message, "Unable to open Apple authorization URL");
    EXPECT_FALSE(accepting(port));

    // The same port and slot serve again once the opener works, so the failure left neither of
    // them taken.
    browser->opens = true;
    auto again = client();
    auto task = start(again);
    EXPECT_EQ(browserGet(port, genuine()).status, 200);
    EXPECT_TRUE(pavu_test::await(std::move(task)).isRight());
}

// While one request is in flight, a further one does not replace it: it brings the first page back
// to the user and ends itself as cancelled. The first page keeps its state and nonce, so its
// callback remains valid.
TEST_F(AppleSignInClientTest, ASecondRequestReopensThePageAndTheFirstStillSucceeds) {
    auto first = client();
    auto task = start(first);
    const QUrl page = browser->opened.back();

    auto second = client();
    const Result repeated =
        pavu_test::await(second.requestCredential("other-nonce", kBothScopes, kAppleOptions));
    ASSERT_TRUE(repeated.isLeft());
    EXPECT_EQ(repeated.left().kind, Kind::canceled);
    EXPECT_EQ(repeated.left().message, "Apple authorization request is already in progress");
    ASSERT_EQ(browser->opened.size(), 2u);
    // The very same address, with the first nonce and not "other-nonce", which is what lets the
    // first request still match its callback.
    EXPECT_EQ(browser->opened[1], page);

    // If even reopening fails, the caller gets a configuration failure in place of the
    // cancellation, so it can tell that no page came up. The first request must remain untouched
    // by that.
    browser->opens = false;
    auto third = client();
    const Result unopened =
        pavu_test::await(third.requestCredential("other-nonce", kBothScopes, kAppleOptions));
    ASSERT_TRUE(unopened.isLeft());
    EXPECT_EQ(unopened.left().kind, Kind::configuration);
    EXPECT_EQ(unopened.left().message, "Unable to open Apple authorization URL");

    EXPECT_TRUE(SignInWithAppleWindowsClient::hasRequestInFlight());
    EXPECT_EQ(browserGet(port, genuine()).status, 200);
    const Result result = pavu_test::await(std::move(task));
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right().userIdentifier, "001234.apple.user");
}

// No callback is sent, so the 150 ms run out. Afterwards both things a request occupies, the port
// and the slot, must be available again.
TEST_F(AppleSignInClientTest, ATimeOutClosesTheListenerAndEmptiesTheSlot) {
    auto c = client(std::chrono::milliseconds(150));
    const Result result = pavu_test::await(start(c));
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().kind, Kind::timeout);
    EXPECT_FALSE(SignInWithAppleWindowsClient::hasRequestInFlight());
    EXPECT_FALSE(accepting(port));

    auto again = client();
    auto task = start(again);
    EXPECT_EQ(browser->opened.size(), 2u);
    // A retry draws a new state, so a late callback from the page that timed out cannot pass for
    // an answer to the new request.
    EXPECT_NE(browser->param("state", 0), browser->param("state", 1));
    EXPECT_EQ(browserGet(port, genuine()).status, 200);
    EXPECT_TRUE(pavu_test::await(std::move(task)).isRight());
}

TEST_F(AppleSignInClientTest, TheApplicationListensOnPort56789ForFiveMinutesThroughTheSystemBrowser) {
    using Settings = SignInWithAppleWindowsClient::Settings;
    const Settings application = SignInWithAppleWindowsClient::applicationSettings();
    EXPECT_EQ(application.port, 56789);
    EXPECT_EQ(application.timeout, std::chrono::seconds(300));
    // With no UrlOpener registered, the settings fall back to the opener of the desktop.
    EXPECT_TRUE(std::dynamic_pointer_cast<DesktopUrlOpener>(application.urlOpener));

    // A registered opener takes precedence over that fallback while the port stays the same. It is
    // unregistered before the checks; `withOpener` holds its own shared pointer.
    core_module::DI::registerSingleton<UrlOpener>(browser);
    const Settings withOpener = SignInWithAppleWindowsClient::applicationSettings();
    core_module::DI::unregister<UrlOpener>();
    EXPECT_EQ(withOpener.urlOpener, browser);
    EXPECT_EQ(withOpener.port, 56789);
}

TEST_F(AppleSignInClientTest, TheUseCaseWaitsWithTheApplicationsSettingsThroughTheRequestSlot) {
    using Settings = SignInWithAppleWindowsClient::Settings;
    // a port of its own: another test's outgoing connection may hold the fixed one
    core_module::DI::registerSingleton(
        std::make_shared<Settings>(Settings{.urlOpener = browser, .port = port}));
    // The use case is given no client or settings directly; it picks up the Settings registered
    // above, which TearDown removes again.
    AuthUseCase useCase;
    auto task = useCase.requestAppleCredential(kNonce, kBothScopes, kAppleOptions);
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(browser->opened[0].host(), SignInWithAppleWindowsClient::kAuthorizationHost);
    // The second call is refused as a cancellation although the use case is handed nothing about
    // the first, because the slot is shared by the whole process. The first call then completes as
    // usual.
    const auto repeated =
        pavu_test::await(useCase.requestAppleCredential(kNonce, kBothScopes, kAppleOptions));
    ASSERT_TRUE(repeated.isLeft());
    EXPECT_TRUE(repeated.left().isCancellation());
    EXPECT_EQ(browserGet(port, genuine()).status, 200);
    const auto result = pavu_test::await(std::move(task));
    ASSERT_TRUE(result.isRight());
    EXPECT_EQ(result.right().userIdentifier, "001234.apple.user");
}

TEST(AppleNonceTest, ThirtyTwoCharactersDrawnEvenlyFromTheSixtyFourOfTheAlphabet) {
    // The alphabet has no "W", and its size matters: 64 divides 256, so a random byte can pick
    // each character equally often. One more character would end that.
    EXPECT_EQ(kNonceAlphabet.find('W'), std::string_view::npos);
    EXPECT_EQ(std::set<char>(kNonceAlphabet.begin(), kNonceAlphabet.end()).size(), 64u);
    std::map<char, int> counts;
    std::set<std::string> nonces;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        const auto nonce = generateNonce();
        ASSERT_TRUE(nonce.has_value());
        ASSERT_EQ(nonce->size(), 32u);
        nonces.insert(*nonce);
        for (char c : *nonce) {
            ASSERT_NE(kNonceAlphabet.find(c), std::string_view::npos) << c;
            ++counts[c];
        }
    }
    // With 64 to the power of 32 possible nonces, a repeat within 2000 draws would mean that the
    // random source is broken, not that chance struck.
    EXPECT_EQ(nonces.size(), static_cast<std::size_t>(kDraws));
    // 1000 expected per character; a biased draw (a modulus over 65 or 62) is far outside this
    ASSERT_EQ(counts.size(), 64u);
    // The size check comes first because a character that was never drawn has no entry in the map,
    // and this loop would pass over it.
    for (const auto& [c, n] : counts) {
        SCOPED_TRACE(std::string(1, c));
        // For 64000 characters, a byte modulo 65 would give four characters only 3 of 256 chances,
        // about 750 hits, below this limit. Modulo 62 would give eight characters 5 of 256, about
        // 1250, above the upper one. An even draw strays by about 32 around 1000, so 200 either
        // way leaves ample room.
        EXPECT_GT(n, 800);
        EXPECT_LT(n, 1200);
    }
}

TEST(AppleNonceTest, StatesCompareEqualOnlyWhenEqual) {
    EXPECT_TRUE(constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(constantTimeEquals("abc", "abd"));
    // The shorter text is a prefix of the longer one, so comparing only the common length would
    // wrongly call them equal. The empty text below is the extreme case, with no character to
    // compare at all.
    EXPECT_FALSE(constantTimeEquals("abc", "abcd"));
    EXPECT_FALSE(constantTimeEquals("", "a"));
}

}  // namespace
}  // namespace user_module::testing
