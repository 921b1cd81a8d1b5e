/*
 * Builds the pieces the sign-in steps share and ties them to the login bloc. A step view hands its
 * widgets to layOutLoginStep, tells its Continue button through setLook whether it may be pressed,
 * and redraws from the states listenLoginStates delivers. The other-account link holds the bloc by
 * reference to add its event on a tap, so the bloc has to outlive it.
 */
#include "user_module/src/presentation/view/login_step/login_step_parts.h"

#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/text_color.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "user_module/generated/l10n/user_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace user_module {

QLabel* loginStepHeading(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    // pixelSize() is -1 for a font set in points, which picks the second branch. A 16 px font
    // becomes qRound(22.4) = 22 px.
    QFont font = heading->font();
    // the theme's font is sized in pixels, a platform default in points
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * 1.4));
    else
        font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

QWidget* loginStepOtherAccountLink(LoginStepBloc& bloc, QWidget* parent) {
    auto* link = new zu_devora_zar::SingleGestureDetector(parent);
    const QString text = user_module::UserTexts::current().sign_in_with_a_different_account();
    link->setChild(core_module::coloredLabel(text, core_module::colorsOf(*link)->theme, link));
    link->setAccessibleName(text);
    link->setMinimumHeight(core_module::kMinTouchTarget);  // a link is pressed like a button
    link->setOnTap([&bloc] { bloc.add(LoginSignOtherAccount{}); });
    return link;
}

void layOutLoginStep(QWidget* view, LoginStepBloc& bloc, const QString& heading,
                     std::initializer_list<QWidget*> body) {
    auto* column = new QVBoxLayout(view);
    column->setSpacing(24);
    column->addWidget(loginStepHeading(heading, view));
    // addWidget makes `view` the parent of each part, so body widgets may arrive without one. The
    // final stretch takes the spare height and keeps the column at the top.
    for (QWidget* part : body) column->addWidget(part);
    column->addWidget(loginStepOtherAccountLink(bloc, view), 0, Qt::AlignHCenter);
    column->addStretch();
}

core_module::TWElevatedButton* loginMainButton(const QWidget& themed, const QString& text, bool active,
                                               bool loading, std::function<void()> onTap, QWidget* parent) {
    const auto colors = core_module::colorsOf(themed);
    core_module::TWElevatedButton::Params params;
    params.color = active ? colors->theme : colors->theme7;
    params.height = 44;
    params.loading = loading;
    // An inactive button gets no action at all. An active one keeps it while loading, and
    // LoginStepContinueButton::tap() refuses it then.
    if (active) params.onTap = std::move(onTap);
    return core_module::TWElevatedButton::withText(text, std::move(params), parent);
}

LoginStepContinueButton::LoginStepContinueButton(std::function<void()> onTap, QWidget* parent)
    : LoginStepContinueButton(user_module::UserTexts::current().continue_t(), std::move(onTap), parent) {}

LoginStepContinueButton::LoginStepContinueButton(QString text, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), onTap_(std::move(onTap)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    setLook(false, false);
}

void LoginStepContinueButton::setLook(bool active, bool loading) {
    // built_ lets the constructor's setLook(false, false) through: the fields already hold those
    // values, and without the flag no button would be made. Later equal calls keep the present
    // button.
    if (built_ && active == active_ && loading == loading_) return;
    built_ = true;
    active_ = active;
    loading_ = loading;
    if (button_) {  // it may be the button whose tap led here
        button_->hide();
        // Deleting at once would destroy a button still inside its own tap handler; the event loop
        // frees it later.
        button_->deleteLater();
    }
    button_ = loginMainButton(
        *this, text_, active, loading, [this] { tap(); }, this);
    layout()->addWidget(button_);
}

void LoginStepContinueButton::tap() {
    if (!active_ || loading_ || !onTap_) return;
    onTap_();
}

void listenLoginStates(QWidget* view, LoginStepBloc& bloc, std::function<void(const LoginState&)> render) {
    // The guard turns null with the view, so a late state is dropped. The shared handle lives on
    // in the destroyed handler, which ends the subscription.
    QPointer<QWidget> guard(view);
    auto subscription = std::make_shared<core_module::StreamSubscription>();
    *subscription = bloc.stream().listen([guard, render = std::move(render)](const LoginState& state) {
        if (guard) render(state);
    });
    QObject::connect(view, &QObject::destroyed, [subscription] { subscription->cancel(); });
}

}  // namespace user_module
