/*
 * Runs the sign-up page: it owns the bloc and shows the view that belongs to the state's step.
 * Views send events to the bloc, and when a new state carries another step, render() has
 * showStep() swap the view and the app bar. Back requests from the bar and from the keyboard meet
 * in onPopInvokedWithResult(), which either asks the bloc for the previous step or pops the route.
 */
#include "user_module/src/presentation/screen/sign_up/sign_up_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "user_module/src/application/sign_up/sign_up_bloc.h"
#include "user_module/src/application/sign_up/sign_up_route.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_company_info_view.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_personal_profile_view.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_view.h"
#include "user_module/src/presentation/widget/bloc_state_listener.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace user_module {

SignUpPage::SignUpPage(Params params, QWidget* parent)
    : QWidget(parent),
      bloc_(std::make_unique<SignUpBloc>(SignUpBlocParams{.token = std::move(params.token),
                                                          .enterpriseId = params.enterpriseId,
                                                          .enterpriseName = std::move(params.enterpriseName),
                                                          .viewStep = params.viewStep})) {
    setObjectName(QStringLiteral("SignUpPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Lets the page itself take the focus, so that keyPressEvent() can receive the back keys.
    setFocusPolicy(Qt::StrongFocus);
    column_ = core_module::columnLayout(this, {}, 0);
    // The first view is built before listening starts, so shownStep_ already matches and a state
    // with the same step builds nothing again.
    showStep(bloc_->state().viewStep);
    listenBlocStates<SignUpBloc, SignUpState>(this, *bloc_,
                                              [this](const SignUpState& state) { render(state); });
}

// Members are destroyed before QWidget deletes its children, so a view left to QWidget would
// outlive the bloc it refers to.
SignUpPage::~SignUpPage() {
    // the views listen to the bloc: they go first
    delete view_;
    view_ = nullptr;
    bloc_->close();
}

SignUpPage::Params SignUpPage::paramsOf(const SignUpRouteArgs& args) {
    return {.token = args.token,
            .enterpriseId = args.enterpriseId,
            .enterpriseName = args.enterpriseName,
            .viewStep = args.viewStep};
}

// Opened at createAccount and now at companyInfo, two requests step back and the third pops the
// route; opened at personalProfile, the first request there pops it. A request that carries a
// result skips the stepping and closes from any step.
void SignUpPage::onPopInvokedWithResult(bool didPop, std::optional<QVariant> result) {
    if (bloc_->state().viewStep != bloc_->initialStep() && !result) {
        bloc_->add(SignUpPrevViewStepEvent{});
        return;
    }
    if (!didPop) core_module::DI::get<core_module::AppNavigator>()->pop(std::move(result));
}

// Returning without the base call leaves the event accepted, so a parent widget doesn't handle the
// same back key again. Other keys go on to QWidget.
void SignUpPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        onPopInvokedWithResult(false, std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}

// rebuilt only when the step changes
void SignUpPage::render(const SignUpState& state) {
    // States also arrive for edits within a step; rebuilding on those would replace the form while
    // the user types in it.
    if (state.viewStep != shownStep_) showStep(state.viewStep);
}

void SignUpPage::showStep(SignUpStep step) {
    shownStep_ = step;
    // The step change may start from a tap inside this view or the bar, so both are deleted later,
    // while their pointers are cleared at once.
    if (view_) {
        view_->deleteLater();
        view_ = nullptr;
    }
    if (appBar_) {
        appBar_->deleteLater();
        appBar_ = nullptr;
        back_ = nullptr;
    }
    if (step != SignUpStep::createAccount) {
        // the bar's back comes here like every other back request
        auto* back = core_module::namedTapArea(
            new core_module::AssetImage(QStringLiteral("images/back.svg"), QSizeF(24, 24)),
            QStringLiteral("Back"), [this] { onPopInvokedWithResult(false, std::nullopt); });
        back_ = back;
        core_module::PavuAppBar::Params bar;
        bar.title = QString();
        bar.leading = back;
        bar.backgroundColor = Qt::white;
        appBar_ = new core_module::PavuAppBar(std::move(bar), this);
        // Index 0 keeps the bar above the view, even while an old view is still waiting in the
        // column for its deletion.
        column_->insertWidget(0, appBar_);
    }
    // A new SignUpStep needs a case here, otherwise view_ is still null when it is added to the
    // column.
    switch (step) {
        case SignUpStep::createAccount:
            view_ = new SignUpView(*bloc_, this);
            break;
        case SignUpStep::personalProfile:
            view_ = new SignUpPersonalProfileView(*bloc_, this);
            break;
        case SignUpStep::companyInfo:
            view_ = new SignUpCompanyInfoView(*bloc_, this);
            break;
    }
    column_->addWidget(view_, 1);
}

}  // namespace user_module
