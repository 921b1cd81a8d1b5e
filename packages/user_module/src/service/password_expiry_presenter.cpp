/*
 * Draws the two password-expiry dialogs and waits for them to close; the reminder reports a
 * choice, the forced change just its end.
 */
#include "user_module/src/service/password_expiry_presenter.h"

#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/presentation/dialog/force_change_password_dialog.h"

namespace user_module {

QCoro::Task<bool> PasswordExpiryPresenter::showReminder(QString title, QString message) {
    const auto s = user_module::UserTexts::current();
    const core_module::PavuConfirmDialog dialog{
        .title = title, .content = message, .cancelText = s.later(), .confirmText = s.change_now_t()};
    // A dialog closed without an answer yields no value and counts as "Later", so nothing but an
    // explicit true leads on.
    const auto closed = co_await dialog.show();
    co_return closed.value_or(false);
}

QCoro::Task<> PasswordExpiryPresenter::showForceChangePassword(QString title, QString message) {
    co_await ForceChangePasswordDialog::show(std::move(message), std::move(title));
}

}  // namespace user_module
