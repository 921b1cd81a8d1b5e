/*
 * Builds the four password-recovery views from a few shared helpers for labels, links, fields and
 * message lines. The three input views turn typing and most taps into events on the bloc they
 * refer to. State comes back only when the owner calls render() or, on the e-mail view,
 * setMessage(). Each submit button sends an event with a completer and then waits on that
 * completer's future. Leaving a view goes straight to the navigator, with no event to the bloc.
 */
#include "user_module/src/presentation/screen/forgot_password/forgot_password_views.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/forgot_password/forgot_password_bloc.h"
#include "user_module/src/presentation/widget/password_input_field.h"
#include "user_module/src/presentation/widget/pin_code_field.h"
#include "zu_devora_zar/src/async_button.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace user_module {

namespace {

// The values are 0xAARRGGBB and fromRgba keeps the top byte as alpha, so FF means opaque.
// 0xFFD12531 is red 209, green 37, blue 49.
const QColor kRecoveryRed = QColor::fromRgba(0xFFD12531);
const QColor kRecoveryBlue = QColor::fromRgba(0xFF338AFF);
const QColor kRecoveryGrey = QColor::fromRgba(0xFF98A2B3);

// Wraps by default, so a long text grows downwards instead of widening the view. A caller that
// needs one line turns wrapping off again, as the resend text does.
QLabel* recoveryLabel(const QString& text, QColor color, QWidget* parent) {
    auto* label = core_module::coloredLabel(text, color, parent);
    label->setWordWrap(true);
    return label;
}

// The red message line: at most `lines` lines, nothing when empty.
QLabel* recoveryMessage(int lines, QWidget* parent) {
    auto* label = recoveryLabel(QString(), kRecoveryRed, parent);
    // The cap is worked out once from the label's font at this point: a line spacing of 15 with
    // two lines gives 30 pixels. A larger font set later would not raise it.
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines);
    // A label hidden explicitly stays hidden when its parent is shown, and the layout leaves no
    // room for it.
    label->setVisible(false);
    return label;
}

// Text and visibility change together, so passing an empty string is the way to clear a message
// and give its space back.
void recoverySetMessage(QLabel* label, const QString& message) {
    label->setText(message);
    label->setVisible(!message.isEmpty());
}

// The accessible name is separate from the content because the content can be a whole row, or a
// label whose text changes. The resend link keeps its name while its label counts down.
zu_devora_zar::SingleGestureDetector* recoveryLink(QWidget* content, const QString& name, QWidget* parent) {
    auto* link = new zu_devora_zar::SingleGestureDetector(parent);
    link->setChild(content);
    link->setAccessibleName(name);
    return link;
}

// Stays busy until the bloc completes the completer.
QCoro::Task<> recoveryAwait(ForgotPasswordCompleter completer) {
    // The completer is taken by value, so the coroutine holds its own copy. The button lambdas
    // return this task at once and their local completer is gone before the future is done.
    co_await completer.future();
}

zu_devora_zar::SingleGestureDetector* recoveryGoBack(QWidget* parent) {
    const auto s = user_module::UserTexts::current();
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Equal stretches before and after the arrow and text keep the pair centred at any width.
    layout->addStretch();
    layout->addWidget(
        new core_module::AssetImage(QStringLiteral("images/arrow_left.svg"), QSizeF(16, 16), kRecoveryBlue));
    layout->addWidget(recoveryLabel(s.go_back(), kRecoveryBlue, row));
    layout->addStretch();
    auto* link = recoveryLink(row, s.go_back(), parent);
    // The navigator is looked up at the tap, not when the link is built.
    link->setOnTap([] { core_module::DI::get<core_module::AppNavigator>()->pop(); });
    return link;
}

core_module::PrimaryTextField* recoveryField(const QString& hint, std::optional<int> maxLength, bool obscure,
                                             QWidget* parent) {
    // Designated initialisers must follow the order in which the struct declares its members. An
    // empty maxLength passes no limit, as the e-mail field does.
    auto* field = new core_module::PrimaryTextField({.contentPadding = QMargins(16, 12, 16, 12),
                                                     .hintText = hint,
                                                     .maxLength = maxLength,
                                                     .obscureText = obscure,
                                                     .textAlign = Qt::AlignLeft},
                                                    parent);
    field->setFixedHeight(38);
    return field;
}

// Starts with the picture and name for hidden text. This must agree with the initial true of
// obscure1_ and obscure2_, because render() touches an eye only when its flag changes.
zu_devora_zar::SingleGestureDetector* recoveryEye(QWidget* parent) {
    auto* eye = new zu_devora_zar::SingleGestureDetector(parent);
    eye->setChild(new core_module::AssetImage(QStringLiteral("images/hide_eye.svg"), QSizeF(18, 18)));
    eye->setAccessibleName(QStringLiteral("Show password"));
    return eye;
}

// setChild deletes the picture it replaces.
void recoverySetEye(zu_devora_zar::SingleGestureDetector* eye, bool obscured) {
    // The picture shows the present state while the name tells what a tap will do: hidden text
    // gets hide_eye.svg and "Show password".
    eye->setChild(new core_module::AssetImage(
        obscured ? QStringLiteral("images/hide_eye.svg") : QStringLiteral("images/open_eye.svg"),
        QSizeF(18, 18)));
    eye->setAccessibleName(obscured ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
}

}  // namespace

QString forgotPasswordMaskEmail(const QString& email) {
    if (email.isEmpty()) return email;
    // Text that fails the check is returned as it came. The lines below rely on finding an "@";
    // without one indexOf would give -1.
    if (!isRecoveryEmail(email)) return email;
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    const QString local = email.left(at);
    // A single character would make the star count -1 and appear twice, as both front and back.
    // Two characters leave nothing between them to mask.
    if (local.size() <= 2) return email;
    // For the local part "abcde", at is 5 and the size is 5, so the result is "a", three stars and
    // "e", then everything from the "@" on.
    return local.front() + QString(local.size() - 2, QLatin1Char('*')) + local.back() + email.mid(at);
}

QWidget* forgotPasswordTopView(const QString& title, const QString& subtitle, QWidget* parent) {
    auto* top = new QWidget(parent);
    auto* column = core_module::columnLayout(top, {}, 8);
    auto* keyCard = new QWidget(top);
    keyCard->setObjectName(QStringLiteral("recoveryKeyCard"));
    keyCard->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the rule to this card. A bare rule would also pass the background and
    // rounded corners down to the picture inside.
    keyCard->setStyleSheet(QStringLiteral("#recoveryKeyCard { background: #F2F4F7; border-radius: 8px; }"));
    auto* keyLayout = new QVBoxLayout(keyCard);
    keyLayout->addWidget(new core_module::AssetImage(QStringLiteral("images/key.svg"), QSizeF(24, 24)));
    // The alignment keeps the card at its own size; without it the column would stretch the grey
    // box across the full width.
    column->addWidget(keyCard, 0, Qt::AlignLeft);
    auto* heading = new QLabel(title, top);
    // Changes a copy of the label's font and sets it back, so the family and other attributes stay
    // as they were.
    QFont bold = heading->font();
    bold.setPointSize(18);
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    column->addWidget(recoveryLabel(subtitle, kRecoveryGrey, top));
    return top;
}

ForgotPasswordInputEmailView::ForgotPasswordInputEmailView(ForgotPasswordBloc& bloc, QString email,
                                                           QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const auto s = user_module::UserTexts::current();
    // The column's own spacing is zero because the gaps differ; each one is added by hand below.
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(forgotPasswordTopView(s.reset_password(),
                                            s.well_send_a_verification_code_to_this_email_address(), this));
    column->addSpacing(32);
    column->addWidget(recoveryLabel(s.email_address(), kRecoveryGrey, this));
    column->addSpacing(8);
    textController_ = recoveryField(s.enter_your_registered_email(), std::nullopt, false, this);
    // Set before textChanged is connected, so filling in the initial address sends no change event
    // to the bloc.
    textController_->setText(email);
    textController_->setAccessibleName(s.email_address());
    connect(textController_, &QLineEdit::textChanged, this,
            [this](const QString& text) { bloc_.add(ForgotPasswordEmailDidChanged{text}); });
    column->addWidget(textController_);
    column->addSpacing(6);
    message_ = recoveryMessage(2, this);
    column->addWidget(message_);
    column->addSpacing(32);
    send_ = new zu_devora_zar::AsyncButton(
        [this]() -> QCoro::Task<> {
            // Each run makes a new completer. It goes to the bloc along with the text read at that
            // moment, and the returned task waits on it.
            ForgotPasswordCompleter completer;
            bloc_.add(ForgotPasswordSendVerificationCode{textController_->text(), completer});
            return recoveryAwait(completer);
        },
        s.send_verification_code(), this);
    send_->setAccessibleName(s.send_verification_code());
    column->addWidget(send_);
    column->addSpacing(32);
    auto* cancelText = recoveryLabel(s.cancel_t(), kRecoveryBlue, nullptr);
    cancelText->setAlignment(Qt::AlignCenter);
    cancel_ = recoveryLink(cancelText, s.cancel_t(), this);
    cancel_->setOnTap([] { core_module::DI::get<core_module::AppNavigator>()->pop(); });
    column->addWidget(cancel_);
}

// Defined here because converting to QLineEdit needs the full PrimaryTextField type, which the
// header only declares.
QLineEdit* ForgotPasswordInputEmailView::emailField() const {
    return textController_;
}

// This view has no render(): the address is taken once by the constructor, and later states reach
// the view through this message.
void ForgotPasswordInputEmailView::setMessage(const QString& message) {
    recoverySetMessage(message_, message);
}

ForgotPasswordInputCodeView::ForgotPasswordInputCodeView(ForgotPasswordBloc& bloc, QString maskedEmail,
                                                         QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const auto s = user_module::UserTexts::current();
    auto* column = core_module::columnLayout(this, {}, 12);
    column->addWidget(
        forgotPasswordTopView(s.reset_password(), s.enter_the_verification_code_sent_to_your_email(), this));
    // Shown exactly as given, so the caller must mask the address first.
    masked_ = new QLabel(maskedEmail, this);
    QFont bold = masked_->font();
    bold.setBold(true);
    masked_->setFont(bold);
    column->addWidget(masked_);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(s.verification_code(), this));
    row->addStretch();
    // Empty until the first render(), which picks either the countdown or the resend text.
    resendText_ = recoveryLabel(QString(), kRecoveryGrey, nullptr);
    // Undoes the wrapping from recoveryLabel, so the text stays on one line beside the stretch.
    resendText_->setWordWrap(false);
    resend_ = recoveryLink(resendText_, s.resend_code(), this);
    // Carries no completer, so nothing waits on it; render() disables the link while the countdown
    // runs.
    resend_->setOnTap([this] { bloc_.add(ForgotPasswordReSendCode{}); });
    row->addWidget(resend_);
    column->addLayout(row);
    textController_ = new PinCodeField(this);
    textController_->setAccessibleName(s.verification_code());
    column->addWidget(textController_);
    message_ = recoveryMessage(2, this);
    column->addWidget(message_);
    verify_ = new zu_devora_zar::AsyncButton(
        [this]() -> QCoro::Task<> {
            ForgotPasswordCompleter completer;
            bloc_.add(ForgotPasswordVerifyCode{textController_->text(), completer});
            return recoveryAwait(completer);
        },
        s.verify(), this);
    verify_->setAccessibleName(s.verify());
    column->addWidget(verify_);
    goBack_ = recoveryGoBack(this);
    column->addWidget(goBack_);
}

void ForgotPasswordInputCodeView::render(const ForgotPasswordInputCode& state) {
    const auto s = user_module::UserTexts::current();
    // isProcessing here means the countdown is running: with seconds at 42, "42" is put into the
    // grey text. Otherwise the plain resend text appears in the blue of the other links.
    if (state.isProcessing) {
        resendText_->setText(
            core_module::StringExt::format(s.resend_code_seconds(), QString::number(state.seconds)));
        core_module::setTextColor(*resendText_, kRecoveryGrey);
    } else {
        resendText_->setText(s.resend_code());
        core_module::setTextColor(*resendText_, kRecoveryBlue);
    }
    // the count cannot be tapped
    resend_->setEnabled(!state.isProcessing);
    recoverySetMessage(message_, state.errorMsg);
}

ForgotPasswordInputPasswordView::ForgotPasswordInputPasswordView(ForgotPasswordBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    const auto s = user_module::UserTexts::current();
    auto* column = core_module::columnLayout(this, {}, 8);
    column->addWidget(
        forgotPasswordTopView(s.create_new_password(), s.choose_a_strong_password_for_your_account(), this));
    // The members come in as references to pointers, so each call fills the field, eye and message
    // of one row. Capturing by reference is fine because the lambda is used only inside this
    // constructor.
    auto addField = [&](const QString& label, core_module::PrimaryTextField*& field,
                        zu_devora_zar::SingleGestureDetector*& eye, QLabel*& message) {
        column->addWidget(new QLabel(label, this));
        auto* row = new QHBoxLayout;
        field = recoveryField(s.password_complexity_requirement(), kPasswordMaxLength, true, this);
        field->setAccessibleName(label);
        // The slot reads both fields, and textController2_ is null until the second addField call.
        // No text may be set on the first field before then.
        connect(field, &QLineEdit::textChanged, this, [this] { passwordDidChanged(); });
        row->addWidget(field, 1);
        eye = recoveryEye(this);
        row->addWidget(eye);
        column->addLayout(row);
        message = recoveryMessage(6, this);
        column->addWidget(message);
    };
    addField(s.new_password(), textController1_, eye1_, passwordMessage_);
    addField(s.confirm_new_password(), textController2_, eye2_, confirmMessage_);
    // Asks for the opposite of the flag last applied: with obscure1_ true the event carries false.
    // The flag itself changes only in render(), once the bloc's state comes back.
    eye1_->setOnTap([this] { bloc_.add(ForgotPasswordObscureText{.obscureText1 = !obscure1_}); });
    eye2_->setOnTap([this] { bloc_.add(ForgotPasswordObscureText{.obscureText2 = !obscure2_}); });
    message_ = recoveryMessage(2, this);
    column->addWidget(message_);
    reset_ = new zu_devora_zar::AsyncButton(
        [this]() -> QCoro::Task<> {
            ForgotPasswordCompleter completer;
            bloc_.add(
                ForgotPasswordResetPassword{textController1_->text(), textController2_->text(), completer});
            return recoveryAwait(completer);
        },
        s.reset_password(), this);
    reset_->setAccessibleName(s.reset_password());
    column->addWidget(reset_);
    goBack_ = recoveryGoBack(this);
    column->addWidget(goBack_);
}

// A change in either field sends both texts, so the bloc gets the pair as it stands now.
void ForgotPasswordInputPasswordView::passwordDidChanged() {
    bloc_.add(ForgotPasswordPasswordDidChanged{textController1_->text(), textController2_->text()});
}

void ForgotPasswordInputPasswordView::render(const ForgotPasswordInputPassword& state) {
    // obscure1_ mirrors what the field and eye show now. Comparing first avoids building a new eye
    // picture for each state, such as one that only changes a message.
    if (state.obscureText1 != obscure1_) {
        obscure1_ = state.obscureText1;
        textController1_->setEchoMode(obscure1_ ? QLineEdit::Password : QLineEdit::Normal);
        recoverySetEye(eye1_, obscure1_);
    }
    if (state.obscureText2 != obscure2_) {
        obscure2_ = state.obscureText2;
        textController2_->setEchoMode(obscure2_ ? QLineEdit::Password : QLineEdit::Normal);
        recoverySetEye(eye2_, obscure2_);
    }
    // The messages are set on each call, so an error that is empty in the new state disappears.
    recoverySetMessage(passwordMessage_, state.passwordErrorMsg);
    recoverySetMessage(confirmMessage_, state.confirmPasswordErrorMsg);
    recoverySetMessage(message_, state.errorMsg);
}

ForgotPasswordSuccessfulView::ForgotPasswordSuccessfulView(QString maskedEmail, QWidget* parent)
    : QWidget(parent) {
    const auto s = user_module::UserTexts::current();
    auto* column = core_module::columnLayout(this, {}, 16);
    column->addWidget(new core_module::AssetImage(QStringLiteral("images/payment.svg"), QSizeF(100, 100)), 0,
                      Qt::AlignHCenter);
    auto* title = new QLabel(s.password_reset_successful(), this);
    QFont bold = title->font();
    bold.setPointSize(18);
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title, 0, Qt::AlignHCenter);
    // The address is put into the tip as given, so it must already be masked.
    tip_ = new QLabel(core_module::StringExt::format(s.password_reset_successful_tip(), maskedEmail), this);
    tip_->setWordWrap(true);
    tip_->setAlignment(Qt::AlignCenter);
    column->addWidget(tip_);
    // closes every recovery page at once
    continue_ = core_module::PrimaryButton::full(
        s.continue_sign_in(),
        {.onTap = [] { core_module::DI::get<core_module::AppNavigator>()->popUntilRoot(); }, .height = 50},
        this);
    continue_->setAccessibleName(s.continue_sign_in());
    column->addWidget(continue_);
}

}  // namespace user_module
