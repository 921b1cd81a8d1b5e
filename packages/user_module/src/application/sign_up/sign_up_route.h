#pragma once

#include "core_module/src/router/route_args.h"
#include "data_module/src/entity/enterprise_entity.h"
#include "user_module/src/application/sign_up/sign_up_step.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace user_module {

inline constexpr const char* kSignUpRouteName = "SignUpRoute";
// Written in place of a non-empty token in log texts.
inline constexpr const char* kSignUpTokenMask = "******";

// The sign-up page's arguments. The page takes the token, the step, the enterprise id and name; the
// e-mail is not passed on.
class SignUpRouteArgs : public core_module::NamedRouteArgs<"SignUpRouteArgs", true> {
public:
    std::string token;
    std::string email;
    SignUpStep viewStep = SignUpStep::createAccount;
    int64_t enterpriseId = 0;
    std::string enterpriseName;

    // "SignUpRouteArgs{token: ******, email: , viewStep: SignUpStep.personalProfile, ...}": the
    // navigator logs it at info level, so a token never appears in it.
    QString toString() const override;
};

// What the sign-up page closes with when the company is registered.
struct SignUpResult {
    std::vector<data_module::EnterpriseEntity> enterprises;
    bool operator==(const SignUpResult&) const = default;
};

// The sign-up's Google road signed in: the sign-in page goes on with these enterprises.
struct GoogleLoginEvent {
    std::vector<data_module::EnterpriseEntity> enterprises;
};

// The typed route object of the sign-up page; the e-mail is always empty.
core_module::PageRouteInfo signUpRoute(std::string token = {},
                                       SignUpStep viewStep = SignUpStep::createAccount,
                                       int64_t enterpriseId = 0, std::string enterpriseName = {});

}  // namespace user_module
