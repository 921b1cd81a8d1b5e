#pragma once

#include <optional>
#include <string>
#include <vector>

namespace user_module {

enum class AppleIdAuthorizationScopes { email, fullName };

// The flavor's Apple services identifier and the back end's redirect endpoint.
struct WebAuthenticationOptions {
    std::string clientId;
    std::string redirectUri;
};

// What one Apple web authorization gives back.
struct AppleSignInCredential {
    std::optional<std::string> userIdentifier;
    std::optional<std::string> givenName;
    std::optional<std::string> familyName;
    std::optional<std::string> email;
    std::string authorizationCode;  // "" when the callback carried none
    std::optional<std::string> identityToken;
    std::optional<std::string> state;
    bool operator==(const AppleSignInCredential&) const = default;
};

// Why an Apple sign-in ended without a credential.
struct AppleSignInFailure {
    enum class Kind {
        configuration,  // SignInWithAppleWindowsConfigurationException: no listener, no browser
        state,          // SignInWithAppleWindowsStateException: the callback is not this request's
        canceled,       // the authorization failure with the cancelled code; the caller ends quietly
        timeout,        // no valid callback in time
    };
    Kind kind = Kind::configuration;
    std::string message;

    bool isCancellation() const { return kind == Kind::canceled; }
    // The failure's type, for the caller's message.
    const char* typeName() const;
    bool operator==(const AppleSignInFailure&) const = default;
};

}  // namespace user_module
