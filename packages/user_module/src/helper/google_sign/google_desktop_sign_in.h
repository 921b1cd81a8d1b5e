#pragma once

#include "user_module/src/helper/google_sign/google_sign_in_settings.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace user_module {

class UrlOpener;

// What a Google sign-in yields; the sign-in screens use only the identity token.
struct GoogleSignInCredentials {
    std::string accessToken;
    std::optional<std::string> refreshToken;
    std::vector<std::string> scopes;
    std::optional<std::string> tokenType;
    std::optional<std::string> idToken;
    std::optional<std::string> email;
};

// The token endpoint's answer: none without an access token or when it is no JSON object; the
// email is read from the identity token when there is one.
std::optional<GoogleSignInCredentials> googleCredentialsOf(const QByteArray& answer);

// Google's installed-application flow of our own: the authorization page in the system browser
// with a state and a PKCE challenge (S256), the redirect taken on a loopback listener only with
// the matching state, the code exchanged for tokens. Nothing is stored; each sign-in starts afresh.
// Runs in the UI context.
class GoogleDesktopSignIn {
public:
    static inline const QString kRedirectPath = QStringLiteral("/");
    static constexpr const char* kInvalidCallback = "Invalid Google sign in callback";

    GoogleDesktopSignIn(GoogleSignInSettings settings, std::shared_ptr<UrlOpener> urlOpener);
    ~GoogleDesktopSignIn();

    // Forgets the last credentials, so that the next sign-in chooses the account again.
    QCoro::Task<> signOut();
    // None when the user cancels, the time runs out or anything on the way fails; nothing is shown.
    QCoro::Task<std::optional<GoogleSignInCredentials>> signIn();

    const std::optional<GoogleSignInCredentials>& currentCredentials() const { return current_; }
    const GoogleSignInSettings& settings() const { return settings_; }

private:
    GoogleSignInSettings settings_;
    std::shared_ptr<UrlOpener> urlOpener_;
    std::optional<GoogleSignInCredentials> current_;
};

// The application's one Google client, configured on first access.
class GoogleSignHelper {
public:
    static GoogleSignHelper& instance();
    GoogleDesktopSignIn& googleSignIn() { return googleSignIn_; }

private:
    GoogleSignHelper();
    GoogleDesktopSignIn googleSignIn_;
};

}  // namespace user_module
