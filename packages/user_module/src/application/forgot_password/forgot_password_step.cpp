#include "user_module/src/application/forgot_password/forgot_password_step.h"

#include <memory>

namespace user_module {

namespace {

struct ForgotPasswordStepNamer {
    QString operator()(const ForgotPasswordEmailStep&) const {
        return QStringLiteral("ForgotPasswordEmailStep");
    }
    QString operator()(const ForgotPasswordCodeStep&) const {
        return QStringLiteral("ForgotPasswordCodeStep");
    }
    QString operator()(const ForgotPasswordPasswordStep&) const {
        return QStringLiteral("ForgotPasswordPasswordStep");
    }
    QString operator()(const ForgotPasswordCompletedStep&) const {
        return QStringLiteral("ForgotPasswordCompletedStep");
    }
};

}  // namespace

QString forgotPasswordStepText(const ForgotPasswordStep& step) {
    return std::visit(ForgotPasswordStepNamer{}, step);
}

QString ForgotPasswordRouteArgs::toString() const {
    return QStringLiteral("ForgotPasswordRouteArgs{key: %1, step: %2}")
        .arg(key ? *key : QStringLiteral("null"), forgotPasswordStepText(step));
}

core_module::PageRouteInfo forgotPasswordRoute(ForgotPasswordStep step, std::optional<QString> key) {
    return core_module::PageRouteInfo(
        kForgotPasswordRouteName,
        std::make_shared<const ForgotPasswordRouteArgs>(std::move(step), std::move(key)));
}

}  // namespace user_module
