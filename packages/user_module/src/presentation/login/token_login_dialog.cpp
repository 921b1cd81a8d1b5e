#include "user_module/src/presentation/login/token_login_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "user_module/generated/l10n/user_texts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

namespace user_module {

namespace {

void popTokenDialog() {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

QCoro::Task<> showTokenDialog(TokenLoginDialog::OnConfirm onConfirm) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    // named first: GCC 12 mishandles temporaries of an awaited call
    auto shown =
        navigator->showDialog([onConfirm] { return new TokenLoginDialog(onConfirm); }, std::nullopt, false);
    co_await std::move(shown);
}

}  // namespace

TokenLoginDialog::TokenLoginDialog(OnConfirm onConfirm, QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(onConfirm)) {
    const auto& s = user_module::UserTexts::current();
    setObjectName(QStringLiteral("TokenLoginDialog"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedWidth(480);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    header_ = new core_module::CommonDialogHeader(s.login_t(), {.onClose = [this] { closeDialog(); }}, this);
    column->addWidget(header_);

    auto* body = core_module::columnLayout(nullptr, {24, 16, 24, 0}, 24);
    // a token may be pasted with line breaks: it is passed on as typed
    token_ = new QPlainTextEdit(this);
    token_->setPlaceholderText(s.please_enter_you_token());
    token_->setAccessibleName(s.please_enter_you_token());
    token_->setFixedHeight(token_->fontMetrics().lineSpacing() * 4 + 16);
    body->addWidget(token_);

    auto* confirmButton = core_module::TWElevatedButton::withText(
        s.confirm_t(), {.onTap = [this] { confirm(); }, .height = 44}, this);
    body->addWidget(confirmButton);
    column->addLayout(body);
}

void TokenLoginDialog::show(OnConfirm onConfirm) {
    showTokenDialog(std::move(onConfirm));
}

void TokenLoginDialog::confirm() {
    // the callback may outlive this dialog: copy both before the pop
    const QString token = token_->toPlainText();
    const OnConfirm onConfirm = onConfirm_;
    popTokenDialog();
    if (onConfirm) onConfirm(token);
}

void TokenLoginDialog::closeDialog() {
    popTokenDialog();
}

}  // namespace user_module
