#pragma once

#include "user_module/src/application/login/login_state.h"

#include <QString>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace user_module {

struct LoginInitialEvent {};
struct ToggleLoginMethodEvent {
    LoginMethod loginMethod = LoginMethod::email;
};
struct LoginEmailChangedEvent {
    std::string email;
};
// The typed password never goes into a log line.
struct LoginPasswordChangedEvent {
    std::string password;
    QString toString() const { return QStringLiteral("LoginPasswordChangedEvent(password: ******)"); }
};
struct LoginPhoneChangedEvent {
    std::string phone;
};
struct LoginSelectedCountryEvent {
    std::optional<data_module::CountryEntity> country;
};
// A non-empty token signs in with it; otherwise the password fields sign in.
struct LoginOnConfirm {
    std::optional<std::string> token;
    QString toString() const {
        return QStringLiteral("LoginOnConfirm(token: %1)")
            .arg(token ? QString::fromLatin1(kLoginSecretMask) : QStringLiteral("null"));
    }
};
// Without a list the enterprises are loaded.
struct LoginEnterpriseEvent {
    std::optional<std::vector<data_module::EnterpriseEntity>> enterprises;
};
struct LoginDidSelectedEnterprise {
    data_module::EnterpriseEntity enterprise;
};
struct LoginDidSelectedCompany {
    data_module::CompanyEntity company;
};
struct LoginDidSelectedApplication {
    data_module::ApplicationEntity application;
};
struct LoginDidSelectedStore {
    data_module::StoreEntity store;
};
// The step just completed.
struct LoginSmartJumpOverEvent {
    LoginStepper stepper = LoginStepper::initial;
};
// Quick login: never offered on this desktop build.
struct LoginByBiometric {};
struct LoginBackEvent {};
struct LoginGoogleEvent {};
struct LoginAppleEvent {};
struct LoginSignOtherAccount {};

using LoginEvent =
    std::variant<LoginInitialEvent, ToggleLoginMethodEvent, LoginEmailChangedEvent, LoginPasswordChangedEvent,
                 LoginPhoneChangedEvent, LoginSelectedCountryEvent, LoginOnConfirm, LoginEnterpriseEvent,
                 LoginDidSelectedEnterprise, LoginDidSelectedCompany, LoginDidSelectedStore,
                 LoginSmartJumpOverEvent, LoginBackEvent, LoginSignOtherAccount, LoginByBiometric,
                 LoginDidSelectedApplication, LoginGoogleEvent, LoginAppleEvent>;

}  // namespace user_module
