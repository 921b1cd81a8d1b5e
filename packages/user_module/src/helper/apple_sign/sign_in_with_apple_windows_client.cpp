/*
 * Runs an Apple sign-in through the user's browser and a local HTTP listener. requestCredential
 * admits one request per process through a shared slot and hands the work to authorize, which
 * creates a state, registers the callback route, starts listening, opens the browser and waits.
 * The callback handler checks state and nonce, then completes the wait with a credential or a
 * failure, while a timeout ends it without either. The slot is emptied before the result is passed
 * to callers that joined the request.
 */
#include "user_module/src/helper/apple_sign/sign_in_with_apple_windows_client.h"

#include "core_base/src/di/di.h"
#include "user_module/src/helper/browser/id_token_claims.h"
#include "user_module/src/helper/browser/one_shot_completion.h"
#include "user_module/src/helper/browser/sign_in_page.h"
#include "user_module/src/helper/browser/sign_in_random.h"
#include "user_module/src/helper/browser/url_opener.h"
#include "user_module/src/helper/loopback/loopback_http_server.h"
#include "zq_json_kit/src/json_depth.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <variant>

namespace user_module {

const char* AppleSignInFailure::typeName() const {
    switch (kind) {
        case Kind::configuration:
            return "SignInWithAppleWindowsConfigurationException";
        case Kind::state:
            return "SignInWithAppleWindowsStateException";
        case Kind::canceled:
            return "SignInWithAppleAuthorizationException";
        case Kind::timeout:
            return "TimeoutException";
    }
    // Reached only if kind holds a value outside the enumerators.
    return "SignInWithAppleWindowsConfigurationException";
}

namespace {

using AppleResult = SignInWithAppleWindowsClient::Result;

constexpr const char* kAppleAlreadyInProgress = "Apple authorization request is already in progress";
constexpr const char* kAppleUnableToOpen = "Unable to open Apple authorization URL";
constexpr const char* kAppleUserCanceled = "The user canceled the Apple authorization request";
constexpr const char* kAppleStateMismatch = "Apple sign in state mismatch";
constexpr const char* kAppleNonceMismatch = "Apple sign in nonce mismatch";

// Only the kind of an event is logged: a callback's query carries the code and the identity token.
void appleSignInLog(const QString& line) {
    // Without a registered logger the line is dropped and the sign-in goes on.
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->info(QStringLiteral("Apple sign in: ") + line);
}

AppleResult appleFailure(AppleSignInFailure::Kind kind, std::string message) {
    return core_module::Left(AppleSignInFailure{kind, std::move(message)});
}

// The one request in flight, shared by every client of the process.
struct AppleRequestRun {
    // Carries the final result to callers that joined this request instead of starting their own.
    OneShotCompletion<AppleResult> outcome;
};

// Both members are empty when idle. While running is set, the presence of url decides whether a
// second caller reopens the page or joins the wait.
struct AppleRequestSlot {
    std::shared_ptr<AppleRequestRun> running;
    std::optional<QUrl> url;  // known once the running request built it
};

AppleRequestSlot& appleRequestSlot() {
    // The slot is created on first use and lives as long as the process. No lock guards it, so
    // requests must all be made on one thread.
    static AppleRequestSlot slot;
    return slot;
}

// Empties the slot when the request that filled it ends, however it ends.
struct AppleSlotRelease {
    std::shared_ptr<AppleRequestRun> run;
    ~AppleSlotRelease() {
        auto& slot = appleRequestSlot();
        // A run clears only its own entry, so a late release cannot empty the slot of a request
        // that started after it.
        if (slot.running != run) return;
        slot.running.reset();
        slot.url.reset();
    }
};

// One authorization: its state and nonce, its completion and its listener.
struct AppleAuthorization {
    QString state;
    std::string nonce;
    OneShotCompletion<AppleResult> completion;
    // Declared last and therefore destroyed first, so the listener is gone before the completion
    // and state that its route handler uses.
    LoopbackHttpServer server;
};

struct AppleCallbackIgnored {};  // not this request's callback: it decides nothing

using AppleCallbackOutcome = std::variant<AppleCallbackIgnored, AppleSignInFailure, AppleSignInCredential>;

// Keeps a missing parameter apart from one that is present but empty, which comes back as "".
std::optional<std::string> appleTextParam(const LoopbackRequest& request, const char* name) {
    const auto value = request.param(QString::fromLatin1(name));
    if (!value) return std::nullopt;
    return value->toStdString();
}

struct AppleUserInfo {
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> email;
};

std::optional<std::string> appleJsonText(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    // The type is tested first because get<std::string>() throws on a number or null; such a
    // member counts as absent.
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Apple sends the user record on the first authorization only; anything unreadable is no record.
std::optional<AppleUserInfo> appleUserInfo(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    const auto json = zq_json_kit::parsePlainJsonText(*text);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    AppleUserInfo info;
    info.email = appleJsonText(json, "email");
    const auto name = json.find("name");
    // The name is optional: without it the record still delivers its e-mail.
    if (name != json.end() && name->is_object()) {
        info.firstName = appleJsonText(*name, "firstName");
        info.lastName = appleJsonText(*name, "lastName");
    }
    return info;
}

AppleCallbackOutcome appleCallbackOutcome(const LoopbackRequest& request, const QString& state,
                                          const std::string& nonce) {
    // Only a callback carrying this request's state may decide it; any page the user opens can
    // send the others.
    const auto sentState = request.param(QStringLiteral("state"));
    // A missing state is treated like a wrong one. Neither ends the wait, so the genuine callback
    // can still arrive afterwards.
    if (!sentState || !constantTimeEquals(*sentState, state)) return AppleCallbackIgnored{};
    // This must come before the token check: a cancelled request that brings no token would
    // otherwise be reported as a nonce mismatch.
    if (request.param(QStringLiteral("error")) == QStringLiteral("user_cancelled"))
        return AppleSignInFailure{AppleSignInFailure::Kind::canceled, kAppleUserCanceled};
    const auto idToken = appleTextParam(request, "id_token");
    const auto claims = idToken ? decodeIdTokenClaims(QString::fromStdString(*idToken)) : std::nullopt;
    // The nonce ties the token to this request. No token, an unreadable one, one without a nonce
    // and one with another nonce all give the same failure, and unlike a wrong state this ends the
    // request.
    if (!claims || !claims->nonce ||
        !constantTimeEquals(QString::fromStdString(*claims->nonce), QString::fromStdString(nonce)))
        return AppleSignInFailure{AppleSignInFailure::Kind::state, kAppleNonceMismatch};
    const auto user = appleUserInfo(appleTextParam(request, "user"));
    AppleSignInCredential credential;
    credential.userIdentifier = claims->sub;
    if (user) {
        credential.givenName = user->firstName;
        credential.familyName = user->lastName;
    }
    // The token's e-mail comes first; the user record is only the fallback, because it is absent
    // on later sign-ins.
    credential.email = claims->email ? claims->email : (user ? user->email : std::nullopt);
    credential.authorizationCode = appleTextParam(request, "code").value_or("");
    credential.identityToken = idToken;
    credential.state = sentState->toStdString();
    return credential;
}

LoopbackResponse appleRefused() {
    return LoopbackResponse{403, "text/plain; charset=utf-8", SignInWithAppleWindowsClient::kInvalidCallback};
}

// The authorization is a plain pointer owned by the coroutine in authorize, so the route may only
// run while that coroutine holds it.
LoopbackResponse handleAppleCallback(AppleAuthorization* authorization, std::chrono::milliseconds delay,
                                     const LoopbackRequest& request) {
    auto outcome = appleCallbackOutcome(request, authorization->state, authorization->nonce);
    // The completion is left untouched here, which is what keeps the request waiting.
    if (std::holds_alternative<AppleCallbackIgnored>(outcome)) {
        appleSignInLog(QString::fromLatin1(kAppleStateMismatch) +
                       QStringLiteral(": the callback was refused and the request goes on waiting"));
        return appleRefused();
    }
    if (auto* failure = std::get_if<AppleSignInFailure>(&outcome)) {
        appleSignInLog(QStringLiteral("the callback was refused: ") +
                       QString::fromStdString(failure->message));
        // The matching callback has failed, so authorize is released at once instead of running
        // into its timeout.
        authorization->completion.complete(core_module::Left(std::move(*failure)));
        return appleRefused();
    }
    // The page must reach the browser before the listener closes.
    QTimer::singleShot(delay, authorization->completion.context(),
                       [authorization, credential = std::get<AppleSignInCredential>(std::move(outcome))] {
                           // The timer is bound to the completion's context object. If the
                           // authorization goes away first, for instance because the timeout
                           // struck during the delay, Qt drops the call and the pointer is not
                           // used.
                           authorization->completion.complete(core_module::Right(credential));
                       });
    // This returns before the timer fires; the delay is the time the page has to be delivered.
    return LoopbackResponse{200, "text/html; charset=utf-8", signInCompletePage()};
}

// Apple's scope for the full name is called "name".
QString appleScopeName(AppleIdAuthorizationScopes scope) {
    return scope == AppleIdAuthorizationScopes::email ? QStringLiteral("email") : QStringLiteral("name");
}

}  // namespace

// Builds the address of Apple's sign-in page. The state and nonce passed in must be the ones the
// callback is later checked against.
QUrl appleAuthorizationUrl(const WebAuthenticationOptions& options,
                           const std::vector<AppleIdAuthorizationScopes>& scopes, const QString& state,
                           const QString& nonce) {
    QStringList names;
    for (auto scope : scopes) names << appleScopeName(scope);
    QUrlQuery query;
    const auto add = [&query](const QString& name, const QString& value) {
        // Values are encoded before they enter the query, so that signs such as "&", "+" or "="
        // inside a redirect address or token cannot be read as query syntax. "code id_token"
        // becomes "code%20id_token".
        query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("client_id"), QString::fromStdString(options.clientId));
    add(QStringLiteral("redirect_uri"), QString::fromStdString(options.redirectUri));
    add(QStringLiteral("response_type"), QStringLiteral("code id_token"));
    // With form_post Apple sends its answer as a POST to redirect_uri; Apple requires this mode
    // when a scope is requested.
    add(QStringLiteral("response_mode"), QStringLiteral("form_post"));
    // Both scopes give "email name", in the order the caller listed them.
    add(QStringLiteral("scope"), names.join(QLatin1Char(' ')));
    add(QStringLiteral("state"), state);
    add(QStringLiteral("nonce"), nonce);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(SignInWithAppleWindowsClient::kAuthorizationHost);
    url.setPath(QStringLiteral("/auth/authorize"));
    // The query is already encoded, so it is set in strict mode rather than having Qt repair it.
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

SignInWithAppleWindowsClient::Settings SignInWithAppleWindowsClient::applicationSettings() {
    // a test listens on a port of its own by registering its settings (the fixed port lies in the
    // system's range of outgoing ports), or plays the browser by registering its own opener
    if (const auto given = core_module::DI::tryGet<Settings>()) return *given;
    // Reached only without registered Settings, which would replace everything including the
    // opener. Here just the opener is chosen and the other settings keep their defaults.
    std::shared_ptr<UrlOpener> opener = core_module::DI::tryGet<UrlOpener>();
    if (!opener) opener = std::make_shared<DesktopUrlOpener>();
    return Settings{.urlOpener = std::move(opener)};
}

SignInWithAppleWindowsClient::SignInWithAppleWindowsClient(Settings settings)
    : settings_(std::move(settings)) {}

// True from the moment a request takes the slot until its authorization has ended, including the
// time before its URL is known.
bool SignInWithAppleWindowsClient::hasRequestInFlight() {
    return appleRequestSlot().running != nullptr;
}

QCoro::Task<AppleResult> SignInWithAppleWindowsClient::requestCredential(
    std::string nonce, std::vector<AppleIdAuthorizationScopes> scopes, WebAuthenticationOptions options) {
    // Three cases follow: a running request with a known URL has its page opened again, a running
    // one without a URL is joined, and an empty slot starts a new request.
    auto& slot = appleRequestSlot();
    if (slot.running && slot.url) {
        // The user's browser shows the page again; the request in flight goes on.
        if (settings_.urlOpener->openUrl(*slot.url))
            co_return appleFailure(AppleSignInFailure::Kind::canceled, kAppleAlreadyInProgress);
        co_return appleFailure(AppleSignInFailure::Kind::configuration, kAppleUnableToOpen);
    }
    if (slot.running) {
        // The copy keeps the run alive during the wait, because the slot drops its own reference
        // before the outcome is completed. The joining caller gets the first request's result; its
        // own nonce, scopes and options are not used.
        const auto joined = slot.running;
        auto waiting = joined->outcome.wait(std::chrono::milliseconds(-1));
        const auto outcome = co_await std::move(waiting);
        co_return *outcome;
    }
    const auto run = std::make_shared<AppleRequestRun>();
    // The slot is taken before the first suspension, so a call made while this one waits finds it
    // occupied.
    slot.running = run;
    slot.url.reset();
    std::optional<AppleResult> result;
    {
        // The inner block ends the release guard's life before the outcome is announced. The guard
        // also empties the slot if authorize throws, without which each later request would find
        // one still running.
        AppleSlotRelease release{run};
        auto authorization = authorize(std::move(nonce), std::move(scopes), std::move(options));
        result = co_await std::move(authorization);
    }
    // By now the slot is free, so a joined caller that resumes here can start a new request
    // straight away.
    run->outcome.complete(*result);
    co_return *result;
}

QCoro::Task<AppleResult> SignInWithAppleWindowsClient::authorize(
    std::string nonce, std::vector<AppleIdAuthorizationScopes> scopes, WebAuthenticationOptions options) {
    // Without a state no callback could be matched, so the request fails before anything is
    // opened.
    const auto state = randomUrlSafeToken(32);
    if (!state)
        co_return appleFailure(AppleSignInFailure::Kind::configuration,
                               "Unable to create an Apple sign in state");
    // The heap object keeps its address while the route handler holds a raw pointer to it, and it
    // is freed when this coroutine ends on whichever path.
    auto authorization = std::make_unique<AppleAuthorization>();
    authorization->state = *state;
    authorization->nonce = nonce;
    // The route is registered before listening starts, so the first callback already finds its
    // handler.
    authorization->server.route(
        "GET", kCallbackPath,
        [raw = authorization.get(), delay = settings_.completionDelay](const LoopbackRequest& request) {
            return handleAppleCallback(raw, delay, request);
        });

    const QUrl url = appleAuthorizationUrl(options, scopes, *state, QString::fromStdString(nonce));
    auto& slot = appleRequestSlot();
    // From here on a second requestCredential call reopens this page instead of joining the wait.
    if (slot.running) slot.url = url;

    // listen returns a cause only when it failed. The listener must be up before the browser
    // opens, or a quick callback would find nobody on the port.
    if (const auto cause = authorization->server.listen(settings_.port)) {
        appleSignInLog(QStringLiteral("the callback listener did not start"));
        co_return appleFailure(AppleSignInFailure::Kind::configuration,
                               "Unable to start Apple sign in callback server on " +
                                   LoopbackHttpServer::kHost.toStdString() + ":" +
                                   std::to_string(settings_.port) + ": " + cause->toStdString());
    }
    if (!settings_.urlOpener->openUrl(url)) {
        // No page was opened, so there is no browser answer to wait for and the listener is closed
        // by force.
        authorization->server.close(LoopbackHttpServer::CloseMode::force);
        appleSignInLog(QStringLiteral("the browser could not be opened"));
        co_return appleFailure(AppleSignInFailure::Kind::configuration, kAppleUnableToOpen);
    }
    // this client may be gone when the wait ends
    const auto timeout = settings_.timeout;
    auto waiting = authorization->completion.wait(timeout);
    const auto outcome = co_await std::move(waiting);
    // Callback and timeout both pass through here, so the listener is closed before either result
    // is returned.
    authorization->server.close(LoopbackHttpServer::CloseMode::graceful);
    // An empty outcome means the time ran out; failures found in a callback arrive as a filled
    // outcome holding a Left.
    if (!outcome) {
        appleSignInLog(QStringLiteral("no callback came in time"));
        co_return appleFailure(
            AppleSignInFailure::Kind::timeout,
            "Apple authorization timed out after " + std::to_string(timeout.count()) + " ms");
    }
    co_return *outcome;
}

}  // namespace user_module
