/*
 * Runs one Google sign-in as a single coroutine. signIn makes a state and a verifier, starts the
 * loopback listener, opens the browser and suspends; handleGoogleRedirect checks the state and
 * completes the attempt's one-shot holder, which resumes signIn to trade the code for tokens. One
 * deadline, set at the start, covers both the wait and the exchange. Failures are logged without
 * secrets and come back as none.
 */
#include "user_module/src/helper/google_sign/google_desktop_sign_in.h"

#include "core_base/src/di/di.h"
#include "user_module/src/helper/browser/id_token_claims.h"
#include "user_module/src/helper/browser/one_shot_completion.h"
#include "user_module/src/helper/browser/sign_in_page.h"
#include "user_module/src/helper/browser/sign_in_random.h"
#include "user_module/src/helper/browser/url_opener.h"
#include "user_module/src/helper/loopback/loopback_http_server.h"
#include "zq_json_kit/src/json_depth.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace user_module {

namespace {

// Never the query, the code, a token, the verifier or the secret.
void googleSignInLog(const QString& line) {
    // Without a registered logger the line is dropped and the sign-in goes on.
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->info(QStringLiteral("Google sign in: ") + line);
}

// Two kinds of none must be kept apart: a redirect without a code ends the attempt at once, while
// no redirect at all means that the time ran out.
struct GoogleRedirect {
    std::optional<QString> code;  // none: the user cancelled or Google refused
};

// The server is declared last and so destroyed first, while the state and the holder that its
// handler uses still exist.
struct GoogleAttempt {
    QString state;
    OneShotCompletion<GoogleRedirect> redirect;
    LoopbackHttpServer server;
};

LoopbackResponse handleGoogleRedirect(GoogleAttempt* attempt, const LoopbackRequest& request) {
    const auto state = request.param(QStringLiteral("state"));
    // Checked before anything else is read. A request with a missing or wrong state leaves the
    // holder untouched, so a stray request cannot end the attempt and the true redirect can still
    // arrive.
    if (!state || !constantTimeEquals(*state, attempt->state)) {
        googleSignInLog(QStringLiteral("a redirect without this attempt's state was refused"));
        return LoopbackResponse{403, "text/plain; charset=utf-8", GoogleDesktopSignIn::kInvalidCallback};
    }
    const auto code = request.param(QStringLiteral("code"));
    if (!code || code->isEmpty()) {
        attempt->redirect.complete(GoogleRedirect{});
        return LoopbackResponse{200, "text/plain; charset=utf-8",
                                "Google sign in did not complete. You can close this window."};
    }
    // If the browser repeats the redirect, the holder keeps the first code, and the page is served
    // again.
    attempt->redirect.complete(GoogleRedirect{*code});
    return LoopbackResponse{200, "text/html; charset=utf-8", signInCompletePage()};
}

// The hash covers the verifier's 43 characters as sent later in code_verifier, not the 32 random
// bytes behind them. The 32-byte digest again gives 43 characters.
QString googleChallengeOf(const QString& verifier) {
    const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(
        digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QUrl googleAuthorizationUrl(const GoogleSignInSettings& settings, const QString& redirectUri,
                            const QString& state, const QString& challenge) {
    // Starting from the endpoint keeps any query parameters it already carries.
    QUrlQuery query(settings.authorizationEndpoint);
    const auto add = [&query](const QString& name, const QString& value) {
        query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("client_id"), settings.clientId);
    add(QStringLiteral("redirect_uri"), redirectUri);
    add(QStringLiteral("response_type"), QStringLiteral("code"));
    add(QStringLiteral("scope"), settings.scopes.join(QLatin1Char(' ')));
    add(QStringLiteral("state"), state);
    add(QStringLiteral("code_challenge"), challenge);
    add(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    QUrl url = settings.authorizationEndpoint;
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

// Only the values are encoded; the names are written as they are and must be plain form names.
QByteArray googleFormBody(const std::vector<std::pair<const char*, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) body += '&';
        body += QByteArray(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

std::optional<std::string> googleJsonText(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

// Only the access token is required. The other fields stay none when they are absent or not texts.
std::optional<GoogleSignInCredentials> googleCredentialsOf(const QByteArray& answer) {
    const auto json = zq_json_kit::parsePlainJsonText(answer.toStdString());
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto accessToken = googleJsonText(json, "access_token");
    if (!accessToken || accessToken->empty()) return std::nullopt;
    GoogleSignInCredentials credentials;
    credentials.accessToken = *accessToken;
    credentials.refreshToken = googleJsonText(json, "refresh_token");
    credentials.tokenType = googleJsonText(json, "token_type");
    credentials.idToken = googleJsonText(json, "id_token");
    // Scopes arrive as one space-separated text: "a  b" gives "a" and "b", and a missing scope
    // gives an empty list.
    for (const QString& scope : QString::fromStdString(googleJsonText(json, "scope").value_or(""))
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts))
        credentials.scopes.push_back(scope.toStdString());
    // An identity token that cannot be decoded costs only the email, not the credentials.
    if (credentials.idToken) {
        if (const auto claims = decodeIdTokenClaims(QString::fromStdString(*credentials.idToken)))
            credentials.email = claims->email;
    }
    return credentials;
}

namespace {

// The parameters are taken by value because the coroutine's frame must own them across the
// suspension.
QCoro::Task<std::optional<GoogleSignInCredentials>> exchangeGoogleCode(GoogleSignInSettings settings,
                                                                       QString code, QString redirectUri,
                                                                       QString verifier,
                                                                       QDeadlineTimer deadline) {
    QNetworkAccessManager network;
    QNetworkRequest request(settings.tokenEndpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    // The time left of the whole sign-in: after 20 of 60 seconds, 40000 ms. It is at least 1
    // because Qt reads 0 as no timeout.
    request.setTransferTimeout(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    const QByteArray body = googleFormBody({{"code", code},
                                            {"client_id", settings.clientId},
                                            {"client_secret", settings.clientSecret},
                                            {"redirect_uri", redirectUri},
                                            {"grant_type", QStringLiteral("authorization_code")},
                                            {"code_verifier", verifier}});
    // The manager is the reply's parent. Declared after it, the reply is deleted first; in the
    // other order it would be deleted twice.
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    auto finished = qCoro(reply.get()).waitForFinished();
    co_await std::move(finished);
    // Stays 0 when no HTTP answer came, for example after a refused connection or a timeout.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        googleSignInLog(QStringLiteral("the code exchange failed (HTTP status %1)").arg(status));
        co_return std::nullopt;
    }
    auto credentials = googleCredentialsOf(reply->readAll());
    if (!credentials) googleSignInLog(QStringLiteral("the code exchange gave no access token"));
    co_return credentials;
}

}  // namespace

GoogleDesktopSignIn::GoogleDesktopSignIn(GoogleSignInSettings settings, std::shared_ptr<UrlOpener> urlOpener)
    : settings_(std::move(settings)), urlOpener_(std::move(urlOpener)) {}

GoogleDesktopSignIn::~GoogleDesktopSignIn() = default;

QCoro::Task<> GoogleDesktopSignIn::signOut() {
    current_.reset();
    co_return;
}

QCoro::Task<std::optional<GoogleSignInCredentials>> GoogleDesktopSignIn::signIn() {
    // Cleared first, so that an early return below leaves no credentials of an earlier sign-in
    // behind.
    current_.reset();
    const QDeadlineTimer deadline(settings_.timeout);
    const auto state = randomUrlSafeToken(32);
    const auto verifier = randomUrlSafeToken(32);
    if (!state || !verifier) co_return std::nullopt;

    auto attempt = std::make_unique<GoogleAttempt>();
    attempt->state = *state;
    // The handler keeps a raw pointer: the attempt lives on the heap, owned by this coroutine's
    // frame, so its address holds while the server can call back.
    attempt->server.route("GET", kRedirectPath, [raw = attempt.get()](const LoopbackRequest& request) {
        return handleGoogleRedirect(raw, request);
    });
    // A true result means failure. Listening comes before the browser is opened, so that even an
    // immediate redirect finds the listener.
    if (attempt->server.listen(settings_.redirectPort)) {
        googleSignInLog(
            QStringLiteral("the redirect listener did not start on port %1").arg(settings_.redirectPort));
        co_return std::nullopt;
    }
    // The token request must repeat exactly the address given to the authorization page, so both
    // use this one text. Its final "/" is kRedirectPath.
    const QString redirectUri =
        QStringLiteral("http://%1:%2/").arg(LoopbackHttpServer::kHost).arg(settings_.redirectPort);
    if (!urlOpener_->openUrl(
            googleAuthorizationUrl(settings_, redirectUri, *state, googleChallengeOf(*verifier)))) {
        attempt->server.close(LoopbackHttpServer::CloseMode::force);
        googleSignInLog(QStringLiteral("the browser could not be opened"));
        co_return std::nullopt;
    }
    // Held at 0 or more because a negative timeout would wait for ever.
    auto waiting =
        attempt->redirect.wait(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())));
    const auto redirect = co_await std::move(waiting);
    // Reached from the event loop, after the handler has returned its page, or when the time has
    // run out; either way no further redirect is needed.
    attempt->server.close(LoopbackHttpServer::CloseMode::graceful);
    if (!redirect) {
        googleSignInLog(QStringLiteral("no redirect came in time"));
        co_return std::nullopt;
    }
    if (!redirect->code) {
        googleSignInLog(QStringLiteral("the authorization was not granted"));
        co_return std::nullopt;
    }
    auto exchange = exchangeGoogleCode(settings_, *redirect->code, redirectUri, *verifier, deadline);
    auto credentials = co_await std::move(exchange);
    // Also stores none when the exchange failed, so currentCredentials matches what the caller
    // gets.
    current_ = credentials;
    co_return credentials;
}

GoogleSignHelper& GoogleSignHelper::instance() {
    static GoogleSignHelper helper;
    return helper;
}

namespace {

// An opener registered in DI wins over the desktop one. It is looked up once, when the helper is
// built, so a later registration has no effect.
std::shared_ptr<UrlOpener> googleUrlOpener() {
    if (auto registered = core_module::DI::tryGet<UrlOpener>()) return registered;
    return std::make_shared<DesktopUrlOpener>();
}

}  // namespace

GoogleSignHelper::GoogleSignHelper()
    : googleSignIn_(GoogleSignInSettings::fromConfiguration(), googleUrlOpener()) {}

}  // namespace user_module
