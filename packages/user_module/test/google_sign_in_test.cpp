// The desktop Google sign-in against tools/devserver as Google's authorization and token
// endpoints, with a browser stand-in that follows the authorization page's redirect.
#include "../../../tests/support/await_task.h"
#include "core_base/src/di/di.h"
#include "desktop_sign_in_support.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/google_oauth_stand_in.h"
#include "user_module/src/helper/google_sign/google_desktop_sign_in.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QCryptographicHash>

#include <httplib.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace user_module::testing {
namespace {

using core_module::DI;

constexpr const char* kGoogleClientId = "1234-test-desktop.apps.googleusercontent.com";
constexpr const char* kGoogleSecret = "test-secret-of-the-desktop-client";

class GoogleSignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(server.start(), 0);
        // settings() uses the same pair, so the exchange succeeds unless a test changes one of
        // them.
        server.googleOAuth().setClient(kGoogleClientId, kGoogleSecret);
        DI::registerSingleton<zq_logger_kit::AppLogger>(logger);
    }
    void TearDown() override {
        DI::unregister<zq_logger_kit::AppLogger>();
        server.stop();
    }

    // The default leaves ample time for a redirect; the test of the timeout passes a short one.
    // The server has to run already, as both endpoints are built from its origin.
    GoogleSignInSettings settings(std::chrono::milliseconds timeout = std::chrono::seconds(20)) const {
        GoogleSignInSettings s;
        s.clientId = kGoogleClientId;
        s.clientSecret = kGoogleSecret;
        s.authorizationEndpoint = QUrl(QString::fromStdString(server.origin() + "/o/oauth2/v2/auth"));
        s.tokenEndpoint = QUrl(QString::fromStdString(server.origin() + "/token"));
        s.redirectPort = port;
        s.timeout = timeout;
        return s;
    }

    // The browser on Google's page: the user agrees and the page redirects; the target to send
    // to the loopback listener.
    QByteArray agree() {
        // Takes the page opened last, so signIn() has to come first; with nothing opened, back()
        // would be undefined.
        const QUrl page = browser->opened.back();
        httplib::Client google(server.origin());
        // Path and query go out still encoded, so the server reads the redirect address and the
        // scopes just as the sign-in wrote them.
        const auto answer = google.Get(page.path(QUrl::FullyEncoded).toStdString() + "?" +
                                       page.query(QUrl::FullyEncoded).toStdString());
        EXPECT_TRUE(answer);
        // EXPECT_TRUE does not leave the function, so this return keeps a failed request from
        // being read below.
        if (!answer) return {};
        // httplib does not follow a redirect unless told to, so the target stays in the test's
        // hands.
        EXPECT_EQ(answer->status, 302) << answer->body;
        const QUrl location(QString::fromStdString(answer->get_header_value("Location")));
        EXPECT_EQ(location.host(), "127.0.0.1");
        EXPECT_EQ(location.port(), port);
        // Host and port are left out because browserGet() takes the port by itself; the result
        // starts with "/?".
        return (location.path(QUrl::FullyEncoded) + "?" + location.query(QUrl::FullyEncoded)).toUtf8();
    }

    std::vector<QString> logLines() const {
        std::vector<QString> lines;
        for (const auto& r : recorder->records) lines.push_back(r.message);
        return lines;
    }

    devserver::DevServer server;
    // Chosen once for each test, so the settings, the browser requests and the checks with
    // accepting() all mean the same port.
    quint16 port = freeLoopbackPort();
    std::shared_ptr<BrowserStandIn> browser = std::make_shared<BrowserStandIn>();
    // Declared before the logger, whose initializer takes it; logLines() reads from here what the
    // logger passed on.
    std::shared_ptr<zq_logger_kit::RecordingLogger> recorder =
        std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<zq_logger_kit::AppLogger> logger = std::make_shared<zq_logger_kit::AppLogger>(
        std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recorder});
};

TEST_F(GoogleSignInTest, AGoodRedirectYieldsAnIdentityTokenAndAForgedOneIsRefused) {
    GoogleDesktopSignIn google(settings(), browser);
    // The page is open when signIn() returns, while the task still waits for the redirect.
    // Awaiting it here would only run into the timeout.
    auto task = google.signIn();
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(browser->param("client_id"), kGoogleClientId);
    EXPECT_EQ(browser->param("redirect_uri"), QStringLiteral("http://127.0.0.1:%1/").arg(port));
    EXPECT_EQ(browser->param("response_type"), "code");
    EXPECT_EQ(
        browser->param("scope"),
        "https://www.googleapis.com/auth/userinfo.profile https://www.googleapis.com/auth/userinfo.email");
    EXPECT_EQ(browser->param("code_challenge_method"), "S256");
    // 43 characters are 32 bytes in Base64 without padding: 256 bits at 6 bits a character,
    // rounded up. The challenge is a SHA-256 value and has just that size.
    EXPECT_EQ(browser->param("state").size(), 43);
    EXPECT_EQ(browser->param("code_challenge").size(), 43);
    // The browser sees this whole address, so the secret must not be in it.
    EXPECT_FALSE(QUrlQuery(browser->opened.back()).hasQueryItem("client_secret"));

    const QByteArray redirect = agree();
    QByteArray forged = redirect;
    // Only the state changes, in its encoded form; the code stays genuine, so the refusal rests on
    // the state alone.
    forged.replace(QUrl::toPercentEncoding(browser->param("state")), "forged-state");
    // Had the state not been found, the forged target would equal the genuine one and the next
    // checks would prove nothing.
    ASSERT_NE(forged, redirect);
    const auto refused = browserGet(port, forged);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body, GoogleDesktopSignIn::kInvalidCallback);
    // A missing state is refused like a wrong one.
    EXPECT_EQ(browserGet(port, "/?code=x").status, 403);
    // Refused callbacks do not end the attempt; the genuine redirect still counts afterwards.
    EXPECT_FALSE(task.isReady());

    const auto accepted = browserGet(port, redirect);
    EXPECT_EQ(accepted.status, 200);
    EXPECT_EQ(accepted.header("content-type"), "text/html; charset=utf-8");
    const auto credentials = pavu_test::await(std::move(task));
    ASSERT_TRUE(credentials.has_value());
    ASSERT_TRUE(credentials->idToken.has_value());
    // An identity token is a JWT, three parts joined by two dots.
    EXPECT_EQ(std::count(credentials->idToken->begin(), credentials->idToken->end(), '.'), 2);
    EXPECT_EQ(credentials->email, "dev.google.user@example.com");
    EXPECT_EQ(credentials->tokenType, "Bearer");
    EXPECT_FALSE(credentials->accessToken.empty());
    EXPECT_EQ(credentials->scopes.size(), 2u);
    // The refused callbacks led to no exchange.
    EXPECT_EQ(server.googleOAuth().exchanges(), 1);
    // The listener closes with the attempt and frees the port.
    EXPECT_FALSE(accepting(port));

    // the exchange carried the verifier of the challenge, the secret only in its body
    std::optional<devserver::RecordedRequest> exchange;
    for (const auto& r : server.requests())
        if (r.path == "/token") exchange = r;
    ASSERT_TRUE(exchange.has_value());
    EXPECT_EQ(exchange->method, "POST");
    EXPECT_NE(exchange->body.find("grant_type=authorization_code"), std::string::npos);
    const auto at = exchange->body.find("code_verifier=");
    ASSERT_NE(at, std::string::npos);
    // The name with its equals sign is 14 characters long, so the value starts at at + 14. Its
    // Base64url characters are not escaped in a form body and can be hashed as they stand.
    const std::string verifier = exchange->body.substr(at + 14, 43);
    // The S256 rule of PKCE: the SHA-256 of the verifier's characters, in URL-style Base64 without
    // padding, has to give the challenge sent with the page.
    const QByteArray challenge =
        QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    EXPECT_EQ(challenge, browser->param("code_challenge").toLatin1());

    // nothing secret reaches the log
    const QString code =
        QUrlQuery(QUrl(QString::fromUtf8(redirect))).queryItemValue("code", QUrl::FullyDecoded);
    const std::vector<QString> secrets{code,
                                       browser->param("state"),
                                       QString::fromStdString(verifier),
                                       QString::fromLatin1(kGoogleSecret),
                                       QString::fromStdString(*credentials->idToken),
                                       QString::fromStdString(credentials->accessToken)};
    // With an empty log the loop below would pass without checking anything.
    ASSERT_FALSE(logLines().empty());
    for (const auto& line : logLines())
        for (const auto& secret : secrets) EXPECT_FALSE(line.contains(secret)) << line.toStdString();

    EXPECT_TRUE(google.currentCredentials().has_value());
    pavu_test::await(google.signOut());
    EXPECT_FALSE(google.currentCredentials().has_value());
}

TEST_F(GoogleSignInTest, ACancelledOrTimedOutOrRefusedAttemptYieldsNothing) {
    {
        SCOPED_TRACE("the user cancels at Google");
        GoogleDesktopSignIn google(settings(), browser);
        auto task = google.signIn();
        // The state is right, so the callback is accepted and the browser gets a normal page;
        // error in place of code then ends the attempt without credentials.
        const auto answer = browserGet(
            port, "/?error=access_denied&state=" + QUrl::toPercentEncoding(browser->param("state")));
        EXPECT_EQ(answer.status, 200);
        EXPECT_FALSE(pavu_test::await(std::move(task)).has_value());
        // The port has to be free again, as the next attempts listen on the same one.
        EXPECT_FALSE(accepting(port));
    }
    {
        SCOPED_TRACE("no redirect in time");
        // No redirect is sent, so only the 150 ms can end this attempt.
        GoogleDesktopSignIn google(settings(std::chrono::milliseconds(150)), browser);
        EXPECT_FALSE(pavu_test::await(google.signIn()).has_value());
        EXPECT_FALSE(accepting(port));
    }
    {
        SCOPED_TRACE("the browser cannot open");
        browser->opens = false;
        GoogleDesktopSignIn google(settings(), browser);
        EXPECT_FALSE(pavu_test::await(google.signIn()).has_value());
        EXPECT_FALSE(accepting(port));
        browser->opens = true;
    }
    {
        SCOPED_TRACE("the redirect port is taken");
        // Holds the port until the block ends. accepting() is not asked here, because this server
        // itself would answer.
        QTcpServer holder;
        ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, port));
        GoogleDesktopSignIn google(settings(), browser);
        EXPECT_FALSE(pavu_test::await(google.signIn()).has_value());
    }
    {
        SCOPED_TRACE("the token endpoint refuses another secret");
        auto wrong = settings();
        wrong.clientSecret = "not-the-secret";
        GoogleDesktopSignIn google(wrong, browser);
        auto task = google.signIn();
        // The redirect is in order, so the browser still gets 200; the refusal comes later at the
        // token endpoint and shows only in the task's result.
        EXPECT_EQ(browserGet(port, agree()).status, 200);
        EXPECT_FALSE(pavu_test::await(std::move(task)).has_value());
    }
    // Only exchanges that succeed are counted: the last block got as far as the token endpoint and
    // the count is still 0.
    EXPECT_EQ(server.googleOAuth().exchanges(), 0);
}

TEST_F(GoogleSignInTest, TwoAttemptsInARowShareNothing) {
    // One object makes both attempts, so anything kept from the first would show in the second.
    GoogleDesktopSignIn google(settings(), browser);
    auto first = google.signIn();
    const QByteArray firstRedirect = agree();
    EXPECT_EQ(browserGet(port, firstRedirect).status, 200);
    const auto firstCredentials = pavu_test::await(std::move(first));
    ASSERT_TRUE(firstCredentials.has_value());

    pavu_test::await(google.signOut());
    auto second = google.signIn();
    ASSERT_EQ(browser->opened.size(), 2u);
    // The index picks the opened page, 0 for the first attempt and 1 for the second. An equal
    // state would let the old redirect pass for the new attempt.
    EXPECT_NE(browser->param("state", 0), browser->param("state", 1));
    EXPECT_NE(browser->param("code_challenge", 0), browser->param("code_challenge", 1));
    // the first attempt's redirect belongs to no attempt now
    EXPECT_EQ(browserGet(port, firstRedirect).status, 403);
    // The stale redirect was refused without ending the second attempt, which its own redirect now
    // completes.
    EXPECT_FALSE(second.isReady());
    EXPECT_EQ(browserGet(port, agree()).status, 200);
    const auto secondCredentials = pavu_test::await(std::move(second));
    ASSERT_TRUE(secondCredentials.has_value());
    EXPECT_NE(secondCredentials->accessToken, firstCredentials->accessToken);
    EXPECT_EQ(server.googleOAuth().exchanges(), 2);
}

TEST(GoogleSignInSettingsTest, TheShippedConfigurationAndItsOverrides) {
    // A variable set in the environment of the test run would hide the shipped value, so all four
    // are cleared first.
    for (const char* variable :
         {GoogleSignInSettings::kClientIdVariable, GoogleSignInSettings::kClientSecretVariable,
          GoogleSignInSettings::kAuthorizationEndpointVariable, GoogleSignInSettings::kTokenEndpointVariable})
        qunsetenv(variable);
    const auto shipped = GoogleSignInSettings::fromConfiguration();
    EXPECT_TRUE(shipped.clientId.endsWith(".apps.googleusercontent.com"));
    EXPECT_EQ(shipped.clientSecret.size(), 35);
    EXPECT_TRUE(shipped.clientSecret.startsWith("GOCSPX-"));
    EXPECT_EQ(shipped.authorizationEndpoint.scheme(), "https");
    EXPECT_EQ(shipped.tokenEndpoint.scheme(), "https");
    EXPECT_EQ(shipped.redirectPort, 8000);
    EXPECT_EQ(shipped.timeout, std::chrono::seconds(60));
    EXPECT_EQ(shipped.scopes.size(), 2);

    // The authorization endpoint is left unset, which shows that each value falls back to the
    // shipped one by itself.
    qputenv(GoogleSignInSettings::kClientIdVariable, "other.apps.googleusercontent.com");
    qputenv(GoogleSignInSettings::kClientSecretVariable, "other-secret");
    qputenv(GoogleSignInSettings::kTokenEndpointVariable, "http://127.0.0.1:1/token");
    // The variables are read at each call, while shipped keeps what it read before.
    const auto overridden = GoogleSignInSettings::fromConfiguration();
    EXPECT_EQ(overridden.clientId, "other.apps.googleusercontent.com");
    EXPECT_EQ(overridden.clientSecret, "other-secret");
    EXPECT_EQ(overridden.tokenEndpoint, QUrl("http://127.0.0.1:1/token"));
    EXPECT_EQ(overridden.authorizationEndpoint, shipped.authorizationEndpoint);
    // The environment belongs to the whole process, so the values are taken out again for the
    // tests that follow.
    for (const char* variable :
         {GoogleSignInSettings::kClientIdVariable, GoogleSignInSettings::kClientSecretVariable,
          GoogleSignInSettings::kTokenEndpointVariable})
        qunsetenv(variable);
}

}  // namespace
}  // namespace user_module::testing
