#pragma once

#include "core_module/src/router/route_args.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace user_module {

// Step 1: the address from the sign-in page, possibly empty.
struct ForgotPasswordEmailStep {
    QString email;
    bool operator==(const ForgotPasswordEmailStep&) const = default;
};
// Step 2: id is the recovery id the mail request returned.
struct ForgotPasswordCodeStep {
    QString email;
    int64_t id = 0;
    bool operator==(const ForgotPasswordCodeStep&) const = default;
};
// Step 3: code is the one the server accepted.
struct ForgotPasswordPasswordStep {
    QString email;
    int64_t id = 0;
    QString code;
    bool operator==(const ForgotPasswordPasswordStep&) const = default;
};
struct ForgotPasswordCompletedStep {
    QString email;
    bool operator==(const ForgotPasswordCompletedStep&) const = default;
};

using ForgotPasswordStep = std::variant<ForgotPasswordEmailStep, ForgotPasswordCodeStep,
                                        ForgotPasswordPasswordStep, ForgotPasswordCompletedStep>;

// The class name alone: the recovery id and code stay out of log lines.
QString forgotPasswordStepText(const ForgotPasswordStep& step);

class ForgotPasswordRouteArgs : public core_module::NamedRouteArgs<"ForgotPasswordRouteArgs", false> {
public:
    ForgotPasswordRouteArgs(ForgotPasswordStep step, std::optional<QString> key = std::nullopt)
        : step(std::move(step)) {
        this->key = std::move(key);
    }

    ForgotPasswordStep step;

    // "ForgotPasswordRouteArgs{key: null, step: ForgotPasswordCodeStep}"
    QString toString() const override;
};

inline constexpr const char* kForgotPasswordRouteName = "ForgotPasswordRoute";
inline constexpr const char* kForgotPasswordPath = "/forgotPassword";

// The typed route object of "/forgotPassword" for one step.
core_module::PageRouteInfo forgotPasswordRoute(ForgotPasswordStep step,
                                               std::optional<QString> key = std::nullopt);

}  // namespace user_module
