/*
 * Builds the Google client's settings from a JSON resource and the environment. Each of the four
 * values is looked up on its own, so one can come from a variable and the next from the file.
 * Scopes, port and timeout keep their defaults.
 */
#include "user_module/src/helper/google_sign/google_sign_in_settings.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace user_module {

namespace {

QString googleSetting(const nlohmann::json& file, const char* key, const char* variable) {
    const QString overridden = qEnvironmentVariable(variable);
    // A variable set to an empty text counts as unset. With no text in the file either, the
    // setting is empty and no error is raised.
    if (!overridden.isEmpty()) return overridden;
    const auto found = file.find(key);
    return found != file.end() && found->is_string() ? QString::fromStdString(found->get<std::string>())
                                                     : QString();
}

}  // namespace

GoogleSignInSettings GoogleSignInSettings::fromConfiguration() {
    QFile shipped(QStringLiteral(":/packages/user_module/assets/google_sign_in.json"));
    nlohmann::json file = nlohmann::json::object();
    if (shipped.open(QIODevice::ReadOnly)) {
        // Parsing without exceptions turns malformed text into a discarded value, which is no
        // object, so the empty object stays and the variables still apply.
        auto parsed = nlohmann::json::parse(shipped.readAll().toStdString(), nullptr, false);
        if (parsed.is_object()) file = std::move(parsed);
    }
    GoogleSignInSettings settings;
    settings.clientId = googleSetting(file, "clientId", kClientIdVariable);
    settings.clientSecret = googleSetting(file, "clientSecret", kClientSecretVariable);
    settings.authorizationEndpoint =
        QUrl(googleSetting(file, "authorizationEndpoint", kAuthorizationEndpointVariable));
    settings.tokenEndpoint = QUrl(googleSetting(file, "tokenEndpoint", kTokenEndpointVariable));
    return settings;
}

}  // namespace user_module
