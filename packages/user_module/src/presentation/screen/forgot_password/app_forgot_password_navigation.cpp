/*
 * Connects the forgot-password flow to the real captcha dialog and navigator, waiting for the
 * captcha but not for pushed pages.
 */
#include "user_module/src/presentation/screen/forgot_password/app_forgot_password_navigation.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "user_module/src/presentation/dialog/verification_code_captcha_dialog.h"

namespace user_module {

namespace {

// Not awaited: the pushed page's result is not read.
QCoro::Task<> forgotPasswordPushInBackground(std::shared_ptr<core_module::AppNavigator> navigator,
                                             core_module::PageRouteInfo route) {
    // The navigator is a by-value parameter, so the coroutine frame keeps it alive until the
    // pushed page is done.
    auto pushing = navigator->push(std::move(route));
    co_await std::move(pushing);
}

}  // namespace

// Not a coroutine itself: it hands the dialog's own task to the caller to await.
QCoro::Task<std::optional<int64_t>> AppForgotPasswordNavigation::showCaptcha(QString email) {
    return VerificationCodeCaptchaDialog::show(std::move(email));
}

void AppForgotPasswordNavigation::push(core_module::PageRouteInfo route) {
    auto pushing =
        forgotPasswordPushInBackground(core_module::DI::get<core_module::AppNavigator>(), std::move(route));
    (void)pushing;  // runs on by itself
}

}  // namespace user_module
