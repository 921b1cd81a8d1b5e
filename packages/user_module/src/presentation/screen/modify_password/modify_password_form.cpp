/*
 * Lays out password fields, messages and a submit button in one column and keeps them in step with
 * the bloc. The constructor draws the current state, and each later state reaches render through
 * the listener. render refreshes both messages but replaces the button only when its valid or
 * loading flag has changed. A tap on the button adds a submit event to the bloc, and the outcome
 * shows here only through the states that follow.
 */
#include "user_module/src/presentation/screen/modify_password/modify_password_form.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/modify_password/modify_password_bloc.h"
#include "user_module/src/presentation/view/modify_password/modify_password_fields.h"
#include "user_module/src/presentation/widget/bloc_state_listener.h"

#include <QLabel>
#include <QVBoxLayout>

namespace user_module {

namespace {

const QColor kModifyPasswordErrorColor = QColor::fromRgba(0xFFD12531);

// An empty text counts as no message: both std::nullopt and "" clear the label and hide it, so it
// takes no room in the column.
void showModifyPasswordMessage(QLabel* label, const std::optional<QString>& message) {
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value() && !message->isEmpty());
}

}  // namespace

QLabel* modifyPasswordMessageLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    core_module::setTextColor(*label, kModifyPasswordErrorColor);
    // six lines at most
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 6);
    label->setVisible(false);
    return label;
}

ModifyPasswordForm::ModifyPasswordForm(ModifyPasswordBloc& bloc, int fieldWidth, int buttonHeight,
                                       QWidget* parent)
    : QWidget(parent), bloc_(bloc), buttonHeight_(buttonHeight) {
    const auto& state = bloc_.state();
    auto* column = core_module::columnLayout(this, {}, 8);
    const ModifyPasswordFields fields = modifyPasswordFields(bloc_, this);
    password_ = fields.password;
    newPassword_ = fields.newPassword;
    confirm_ = fields.confirm;
    newMessage_ = modifyPasswordMessageLabel(this);
    confirmMessage_ = modifyPasswordMessageLabel(this);
    // The order of this list is the order on screen, which puts each message directly under its
    // field.
    for (auto* w : {static_cast<QWidget*>(password_), static_cast<QWidget*>(newPassword_),
                    static_cast<QWidget*>(newMessage_), static_cast<QWidget*>(confirm_),
                    static_cast<QWidget*>(confirmMessage_)}) {
        // A fieldWidth of 0 sets no fixed width and leaves the widgets to stretch with the layout.
        if (fieldWidth > 0) w->setFixedWidth(fieldWidth);
        column->addWidget(w);
    }
    column->addSpacing(16);
    // The button gets a holder with its own layout, so rebuildButton can replace it without
    // finding its place in the column again, and an outer layout can move the holder elsewhere.
    buttonSlot_ = new QWidget(this);
    buttonLayout_ = new QVBoxLayout(buttonSlot_);
    buttonLayout_->setContentsMargins(0, 0, 0, 0);
    if (fieldWidth > 0) buttonSlot_->setFixedWidth(fieldWidth);
    column->addWidget(buttonSlot_);
    // Called directly because render would skip it for a state that is neither valid nor loading:
    // shownValid_ and shownLoading_ both start as false, and no button would be made.
    rebuildButton(state.isValid, state.loading);
    render(state);
    listenBlocStates<ModifyPasswordBloc, ModifyPasswordState>(
        this, bloc_, [this](const ModifyPasswordState& next) { render(next); });
}

void ModifyPasswordForm::render(const ModifyPasswordState& state) {
    showModifyPasswordMessage(newMessage_, state.newPasswordErrorText);
    showModifyPasswordMessage(confirmMessage_, state.confirmPasswordErrorText);
    // the button is rebuilt only when what it shows changes
    if (state.isValid != shownValid_ || state.loading != shownLoading_)
        rebuildButton(state.isValid, state.loading);
}

void ModifyPasswordForm::rebuildButton(bool isValid, bool loading) {
    shownValid_ = isValid;
    shownLoading_ = loading;
    // deleteLater keeps the old button alive until control is back in the event loop, so a rebuild
    // reached from its own tap handler does not destroy the closure that is running.
    if (button_) button_->deleteLater();
    const auto s = user_module::UserTexts::current();
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    core_module::TWElevatedButton::Params params;
    params.height = buttonHeight_;
    params.loading = loading;
    // Only validity picks the colour. A valid form that is loading keeps the full theme colour,
    // yet has no onTap and is disabled below.
    params.color = isValid ? theme : theme.lighter(160);
    if (isValid && !loading) params.onTap = [this] { bloc_.add(ModifyPasswordSubmitEvent{}); };
    button_ = core_module::TWElevatedButton::withText(s.change_password(), std::move(params), buttonSlot_);
    button_->setEnabled(isValid && !loading);
    buttonLayout_->addWidget(button_);
}

}  // namespace user_module
