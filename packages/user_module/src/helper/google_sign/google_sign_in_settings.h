#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>

namespace user_module {

// The desktop Google client of the application. Identifier, secret and endpoints are settings:
// the shipped file ":/packages/user_module/assets/google_sign_in.json", each overridden by its
// environment variable when that is set.
struct GoogleSignInSettings {
    static constexpr const char* kClientIdVariable = "PAVU_GOOGLE_CLIENT_ID";
    static constexpr const char* kClientSecretVariable = "PAVU_GOOGLE_CLIENT_SECRET";
    static constexpr const char* kAuthorizationEndpointVariable = "PAVU_GOOGLE_AUTHORIZATION_ENDPOINT";
    static constexpr const char* kTokenEndpointVariable = "PAVU_GOOGLE_TOKEN_ENDPOINT";

    QString clientId;
    QString clientSecret;
    QUrl authorizationEndpoint;
    QUrl tokenEndpoint;
    QStringList scopes = {QStringLiteral("https://www.googleapis.com/auth/userinfo.profile"),
                          QStringLiteral("https://www.googleapis.com/auth/userinfo.email")};
    quint16 redirectPort = 8000;
    std::chrono::milliseconds timeout = std::chrono::seconds(60);  // one whole interactive sign-in

    static GoogleSignInSettings fromConfiguration();
};

}  // namespace user_module
