#pragma once

#include "core_base/src/base/either.h"
#include "user_module/src/helper/apple_sign/apple_sign_in_credential.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

class QUrl;

namespace user_module {

class UrlOpener;

// Apple's web authorization on the desktop: opens Apple's page in the user's browser and waits on
// a loopback listener for the result, which the back end sends on as a GET of
// "/apple/callback" on 127.0.0.1. One request runs per process; everything runs in the UI context.
class SignInWithAppleWindowsClient {
public:
    using Result = core_module::Either<AppleSignInFailure, AppleSignInCredential>;

    struct Settings {
        std::shared_ptr<UrlOpener> urlOpener;
        quint16 port = 56789;
        std::chrono::milliseconds timeout = std::chrono::seconds(300);
        // How long an accepted callback's page has to reach the browser before the listener closes.
        std::chrono::milliseconds completionDelay = std::chrono::milliseconds(500);
    };

    static inline const QString kCallbackPath = QStringLiteral("/apple/callback");
    static inline const QString kAuthorizationHost = QStringLiteral("appleid.apple.com");
    static constexpr const char* kInvalidCallback = "Invalid Apple sign in callback";

    // The application's client: port 56789, 300 seconds, the system browser; the settings
    // registered in DI instead when there are.
    static Settings applicationSettings();

    explicit SignInWithAppleWindowsClient(Settings settings);

    // Starts a request, or joins the one in flight while its page address is not yet built; while
    // one waits for its callback, opens its page again and fails with a cancellation.
    QCoro::Task<Result> requestCredential(std::string nonce, std::vector<AppleIdAuthorizationScopes> scopes,
                                          WebAuthenticationOptions options);

    // Whether a request is in flight (process-wide).
    static bool hasRequestInFlight();

private:
    QCoro::Task<Result> authorize(std::string nonce, std::vector<AppleIdAuthorizationScopes> scopes,
                                  WebAuthenticationOptions options);

    Settings settings_;
};

// Apple's authorization page for one request, with its parameters in Apple's order.
QUrl appleAuthorizationUrl(const WebAuthenticationOptions& options,
                           const std::vector<AppleIdAuthorizationScopes>& scopes, const QString& state,
                           const QString& nonce);

}  // namespace user_module
