#include "user_module/src/service/password_expiry_presenter.h"

#include "core_module/generated/l10n/l10n.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"

namespace user_module {

QCoro::Task<bool> PasswordExpiryPresenter::showReminder(QString title, QString message) {
    const auto s = core_module::S::current();
    const core_module::PavuConfirmDialog dialog{
        .title = title, .content = message, .cancelText = s.later(), .confirmText = s.change_now_t()};
    const auto closed = co_await dialog.show();
    co_return closed.value_or(false);
}

// Until the password screens bring their own dialog: a notice without a cancel button.
QCoro::Task<> PasswordExpiryPresenter::showForceChangePassword(QString title, QString message) {
    const core_module::PavuConfirmDialog dialog{.title = title, .content = message, .hideCancel = true};
    co_await dialog.show();
}

}  // namespace user_module
