/*
 * Shows a password form driven by its own ModifyPasswordBloc and keeps Escape from closing it. The
 * input fields are built around that bloc, and a press checks the bloc's state, not the widgets,
 * before it sends the submit event. State changes return through render(), which swaps the button
 * when loading starts or ends. Escape is swallowed both in the dialog and, through an event filter
 * set on show, in its parent.
 */
#include "user_module/src/presentation/dialog/force_change_password_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/modify_password/modify_password_bloc.h"
#include "user_module/src/presentation/view/modify_password/modify_password_fields.h"
#include "user_module/src/presentation/widget/bloc_state_listener.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

// Blank checks come before the error texts, so an untouched form asks for the current password
// first. With a current password of "a" and a new one of two spaces, the result is the hint to
// enter a new password. Trimming serves the check only; the state keeps its spaces.
std::optional<QString> forceChangePasswordFailure(const ModifyPasswordState& state) {
    const auto s = user_module::UserTexts::current();
    if (state.password.trimmed().isEmpty()) return s.hint_enter_current_password();
    if (state.newPassword.trimmed().isEmpty()) return s.hint_enter_new_password();
    if (state.confirmPassword.trimmed().isEmpty()) return s.hint_reenter_new_password();
    if (state.newPasswordErrorText) return state.newPasswordErrorText;
    if (state.confirmPasswordErrorText) return state.confirmPasswordErrorText;
    return std::nullopt;
}

ForceChangePasswordDialog::ForceChangePasswordDialog(QString title, QString message, QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<ModifyPasswordBloc>()) {
    setObjectName(QStringLiteral("ForceChangePasswordDialog"));
    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumWidth(kMaxWidth);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    card_ = new QWidget;
    core_module::styleWhiteCard(*card_, QStringLiteral("forceChangePasswordCard"), 8);
    card_->setMaximumWidth(kMaxWidth);
    auto* column = core_module::columnLayout(card_, {20, 20, 20, 20}, 12);
    auto* titleLabel = new QLabel(title, card_);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    auto* messageLabel = new QLabel(message, card_);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    column->addWidget(messageLabel);
    // The fields work on the dialog's bloc. The pointers are kept for the accessors; this class
    // does not read the typed text from them.
    const ModifyPasswordFields fields = modifyPasswordFields(*bloc_, card_);
    password_ = fields.password;
    newPassword_ = fields.newPassword;
    confirm_ = fields.confirm;
    column->addWidget(password_);
    column->addWidget(newPassword_);
    column->addWidget(confirm_);
    // A slot of its own keeps the button's place below the fields, however often the button is
    // replaced.
    buttonSlot_ = new QWidget(card_);
    auto* slotLayout = new QVBoxLayout(buttonSlot_);
    slotLayout->setContentsMargins(0, 8, 0, 0);
    column->addWidget(buttonSlot_);
    // The scroll area takes ownership of the card here. Qt wants the card's layout to be set
    // before this call.
    scroll->setWidget(card_);
    outer->addWidget(scroll, 0, Qt::AlignCenter);
    // The first button has to be built by hand: shownLoading_ starts as false, so render() would
    // see no change in an idle state and build none.
    rebuildButton(false);
    listenBlocStates<ModifyPasswordBloc, ModifyPasswordState>(
        this, *bloc_, [this](const ModifyPasswordState& state) { render(state); });
}

ForceChangePasswordDialog::~ForceChangePasswordDialog() {
    // The destructor body runs before the members are destroyed, so the bloc is still alive when
    // it is closed.
    bloc_->close();
}

QCoro::Task<> ForceChangePasswordDialog::show(QString message, QString title) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The parameters here are message then title, while the constructor takes title then message.
    // Both are QString, so a mix-up would compile and swap the texts. The lambda holds copies of
    // both.
    co_await navigator->showDialog([title, message] { return new ForceChangePasswordDialog(title, message); },
                                   std::nullopt, false, true);
}

void ForceChangePasswordDialog::press() {
    // One submission at a time. The check is needed beside the button's own loading mode because
    // press() is public and can be called without the button.
    if (bloc_->state().loading) return;
    if (auto failure = forceChangePasswordFailure(bloc_->state())) {
        core_module::showToast(failure);
        return;
    }
    // The event carries no passwords; they are in the bloc state that was just checked.
    bloc_->add(ModifyPasswordSubmitEvent{});
}

void ForceChangePasswordDialog::render(const ModifyPasswordState& state) {
    // States that differ only in other values, such as the passwords, leave the button alone. For
    // loading values false, true, true, false the button is replaced twice.
    if (state.loading != shownLoading_) rebuildButton(state.loading);
}

void ForceChangePasswordDialog::rebuildButton(bool loading) {
    shownLoading_ = loading;
    // Deletion waits for the event loop because this may run inside the old button's own tap
    // handler, by way of press() and the bloc.
    if (button_) button_->deleteLater();
    const auto s = user_module::UserTexts::current();
    core_module::TWElevatedButton::Params params;
    params.height = 46;
    params.loading = loading;  // ignores presses meanwhile
    params.onTap = [this] { press(); };
    button_ = core_module::TWElevatedButton::withText(s.change_password(), std::move(params), buttonSlot_);
    buttonSlot_->layout()->addWidget(button_);
}

// The barrier closes its layer on Escape: the forced change keeps it open.
bool ForceChangePasswordDialog::eventFilter(QObject* watched, QEvent* event) {
    // The watched object is not compared, since showEvent() installs this filter on the parent
    // only. Returning true ends the event before the parent handles it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return QWidget::eventFilter(watched, event);
}

void ForceChangePasswordDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Keeps the key from travelling up to the ancestors of the dialog.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ForceChangePasswordDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // show() creates the dialog without a parent, so the constructor would be too early to install
    // the filter.
    if (parentWidget()) parentWidget()->installEventFilter(this);
}

}  // namespace user_module
