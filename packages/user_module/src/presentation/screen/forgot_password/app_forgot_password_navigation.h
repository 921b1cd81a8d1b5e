#pragma once

#include "user_module/src/application/forgot_password/forgot_password_bloc.h"

namespace user_module {

// Over the AppNavigator of DI and the captcha dialog.
class AppForgotPasswordNavigation : public ForgotPasswordNavigation {
public:
    QCoro::Task<std::optional<int64_t>> showCaptcha(QString email) override;
    void push(core_module::PageRouteInfo route) override;
};

}  // namespace user_module
