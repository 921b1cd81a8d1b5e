/*
 * Shows the forgot-password steps as views that follow one bloc. The page owns the bloc and builds
 * two ForgotPasswordContent widgets on it, one for the desk layout and one for mobile, so both
 * stay at the same step. Each content swaps its view when the state changes kind and otherwise
 * only updates the view it has. The bloc must be made before the contents and outlive them.
 */
#include "user_module/src/presentation/screen/forgot_password/forgot_password_page.h"

#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "user_module/src/application/forgot_password/forgot_password_bloc.h"
#include "user_module/src/presentation/screen/forgot_password/app_forgot_password_navigation.h"
#include "user_module/src/presentation/screen/forgot_password/forgot_password_views.h"
#include "user_module/src/presentation/widget/bloc_state_listener.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

namespace {

// The generic lambda compiles only if every step type has an email, so a new step type must carry
// one too.
QString forgotPasswordStepEmail(const ForgotPasswordStep& step) {
    return std::visit([](const auto& s) { return s.email; }, step);
}

}  // namespace

ForgotPasswordContent::ForgotPasswordContent(ForgotPasswordBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    layout->addWidget(scroll_);
    // Draws the current state first; the listener below takes care of the changes that follow.
    render();
    listenBlocStates<ForgotPasswordBloc, ForgotPasswordState>(
        this, bloc_, [this](const ForgotPasswordState&) { render(); });
}

void ForgotPasswordContent::render() {
    const auto& state = bloc_.state();
    // The variant index stands for the kind of state. Two states of the same kind with different
    // data keep the view, so a new error message on the email step reaches the existing view
    // through setMessage() and does not rebuild the input.
    const int kind = int(state.index());
    if (kind != shownKind_) {
        shownKind_ = kind;
        // The email step gets the full address to edit; the code and success views get it masked.
        const QString email = forgotPasswordStepEmail(bloc_.step());
        if (std::holds_alternative<ForgotPasswordSuccessful>(state))
            view_ = new ForgotPasswordSuccessfulView(forgotPasswordMaskEmail(email));
        else if (std::holds_alternative<ForgotPasswordInputPassword>(state))
            view_ = new ForgotPasswordInputPasswordView(bloc_);
        else if (std::holds_alternative<ForgotPasswordInputCode>(state))
            view_ = new ForgotPasswordInputCodeView(bloc_, forgotPasswordMaskEmail(email));
        else if (std::holds_alternative<ForgotPasswordInputEmail>(state))
            view_ = new ForgotPasswordInputEmailView(bloc_, email);
        else
            view_ = nullptr;
        // the empty box of the initial state has no scroll view
        scroll_->setVisible(view_ != nullptr);
        // QScrollArea owns its widget and deletes the previous one here, so pointers to an earlier
        // view are invalid from now on.
        if (view_) scroll_->setWidget(view_);  // the one before goes with it
    }
    // Also runs right after a view was made, which gives it its first data. The casts hold because
    // view_ was chosen above from the same kind of state.
    if (const auto* code = std::get_if<ForgotPasswordInputCode>(&state))
        static_cast<ForgotPasswordInputCodeView*>(view_)->render(*code);
    else if (const auto* password = std::get_if<ForgotPasswordInputPassword>(&state))
        static_cast<ForgotPasswordInputPasswordView*>(view_)->render(*password);
    else if (const auto* mail = std::get_if<ForgotPasswordInputEmail>(&state))
        static_cast<ForgotPasswordInputEmailView*>(view_)->setMessage(mail->errorMsg);
}

ForgotPasswordPage::ForgotPasswordPage(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ForgotPasswordPage"));
    // Navigation and clock can be supplied by the caller; whichever is left out falls back to the
    // standard one.
    auto navigation = params.navigation ? params.navigation : std::make_shared<AppForgotPasswordNavigation>();
    TickerUtil ticker = params.clock ? TickerUtil(params.clock) : TickerUtil();
    bloc_ = std::make_unique<ForgotPasswordBloc>(std::move(params.step), std::move(navigation),
                                                 std::move(ticker));

    auto* desk = new QWidget;
    desk->setObjectName(QStringLiteral("forgotPasswordDesk"));
    desk->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one object, so the grey does not spread to the card inside it.
    desk->setStyleSheet(QStringLiteral("#forgotPasswordDesk { background: #F2F4F7; }"));
    auto* deskLayout = new QVBoxLayout(desk);
    deskContent_ = new ForgotPasswordContent(*bloc_);
    auto* card = new core_module::PavuCard(deskContent_, {.padding = QMargins(32, 32, 32, 32)});
    card->setFixedWidth(kDeskCardWidth);
    deskCard_ = card;
    deskLayout->addWidget(card, 0, Qt::AlignCenter);

    auto* mobile = new QWidget;
    // Without auto fill a plain widget does not paint its palette's window colour, and the white
    // would not show.
    mobile->setAutoFillBackground(true);
    QPalette white = mobile->palette();
    white.setColor(QPalette::Window, Qt::white);
    mobile->setPalette(white);
    auto* mobileLayout = new QVBoxLayout(mobile);
    mobileLayout->setContentsMargins(0, 0, 0, 0);
    mobileLayout->addWidget(new core_module::PavuPosAppbar({}));
    auto* mobileContent = new ForgotPasswordContent(*bloc_);
    mobileContent->setContentsMargins(16, 16, 16, 16);
    mobileLayout->addWidget(mobileContent, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    wrapper_ = new core_module::ResponsiveWrapper(mobile, desk, this);
    layout->addWidget(wrapper_);
}

// Left to Qt, the child widgets would be deleted in the QWidget destructor, after the member bloc_
// is already gone. Deleting the wrapper here takes both contents down while the bloc still exists,
// and only then is the bloc closed.
ForgotPasswordPage::~ForgotPasswordPage() {
    // the views listen to the bloc: they go first
    delete wrapper_;
    wrapper_ = nullptr;
    bloc_->close();
}

}  // namespace user_module
