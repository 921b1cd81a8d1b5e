/*
 * Shows the user's card, the About row and two tip cards, all driven by the states of one bloc,
 * and listens for shakes while the page is in front. A shake does not touch the widgets: it posts
 * an event to the bloc, and whatever state follows comes back through the subscription to
 * render(). Opening another page and the life cycle callbacks stop and restart the detector
 * through the same pair of methods.
 */
#include "user_module/src/presentation/account/account_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/account/account_bloc.h"
#include "user_module/src/presentation/account/account_list_title.h"
#include "user_module/src/presentation/account/account_profile_card.h"
#include "user_module/src/presentation/account/hidden_feature_dialog.h"
#include "user_module/src/presentation/account/slide_shut_down_dialog.h"
#include "user_module/src/route/user_route_names.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

namespace {

// Builds a rounded card with an icon and a text that takes the remaining width. The object name
// doubles as the style sheet's id selector, so it must be a valid identifier, and the background
// rule does not spread to the icon and the label.
QWidget* accountTipCard(const QString& objectName, const QString& text, QColor background, QColor foreground,
                        std::optional<QColor> iconColor) {
    auto* card = new QWidget;
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: 8px; }").arg(objectName, background.name()));
    auto* row = core_module::rowLayout(card, {8, 8, 8, 8}, 8);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/account_img_shake.svg"), QSizeF(36, 36),
                                               iconColor));
    auto* label = new core_module::TextView(text, core_module::R::style().bodyMedium.withColor(foreground));
    label->setObjectName(QStringLiteral("tipText"));
    row->addWidget(label, 1);
    card->setAccessibleName(text);
    return card;
}

}  // namespace

AccountPage::AccountPage(QWidget* parent) : AppLifeCycleObserverMixin(parent) {
    const auto s = user_module::UserTexts::current();
    // Must be filled before the bloc is made, because the hooks copy the timers out of it.
    devices_ = AccountDevices::current();
    bloc_ = std::make_unique<AccountBloc>(
        AccountBloc::Hooks{.showHiddenFeatureDialog = &HiddenFeatureDialog::show,
                           .showSlideDialog = &SlideShutDownDialog::show,
                           .timers = devices_.timers});
    auto* layout = core_module::columnLayout(this, {}, 0);
    appBar_ = new core_module::PavuAppBar({.title = s.account_t(), .backgroundColor = Qt::white});
    layout->addWidget(appBar_);

    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {16, 8, 16, 8}, 0);
    column->addSpacing(10);
    // The taps capture a guarded pointer instead of this, as openRoute() goes on after a
    // suspension during which the page may be destroyed.
    QPointer<AccountPage> self(this);
    card_ = new AccountProfileCard([self] {
        // Dropping the task does not cancel it; the coroutine runs on by itself.
        auto opening = openRoute(self, QString::fromLatin1(kUserProfileRouteName));
        (void)opening;
    });
    column->addWidget(card_);
    column->addSpacing(20);
    aboutRow_ = new AccountListTitle(
        {.icon = QStringLiteral("images/account_app.svg"), .title = s.about_app(), .onTap = [self] {
             auto opening = openRoute(self, QString::fromLatin1(kAboutAppRouteName));
             (void)opening;
         }});
    column->addWidget(aboutRow_);
    const auto& colors = core_module::R::color();
    const auto& scheme = *core_module::R::colorThemeExtension().colors;
    column->addSpacing(16);
    hint_ = accountTipCard(QStringLiteral("accountShakeHint"), s.account_shark_active(), colors.yellow200,
                           colors.yellow300, std::nullopt);
    column->addWidget(hint_);
    column->addSpacing(16);
    notice_ = accountTipCard(QStringLiteral("accountShutDownNotice"), s.account_shark_shut_down(),
                             scheme.theme8, scheme.theme, scheme.theme);
    column->addWidget(notice_);
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    // Draws the state the bloc already holds, so the page is filled before the first one arrives
    // by the stream.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const AccountLoginState& state) { render(state); });
    initState();
    startShakeDetection();
}

AccountPage::~AccountPage() {
    // The shake callback and the stream listener both hold a raw this, so both sources are
    // silenced before the bloc is closed and the members go.
    stopShakeDetection();
    states_.cancel();
    bloc_->close();
}

ShakeDetectorExample* AccountPage::shakeDetector() const {
    // A stopped detector stays allocated, so a non-null pointer alone does not mean that it runs.
    return detector_ && detector_->isListening() ? detector_.get() : nullptr;
}

// May be called repeatedly, as on each resume: the old detector is stopped before a new one
// replaces it, so two never listen at once. Without the permission it returns before touching
// anything.
void AccountPage::startShakeDetection() {
    if (!AccountBloc::mayTurnOffSystem()) return;
    stopShakeDetection();
    detector_ = std::make_unique<ShakeDetectorExample>([this] { onShake(); }, devices_.accelerometer);
}

void AccountPage::stopShakeDetection() {
    if (detector_) detector_->stopListening();
}

// Static, with its arguments taken by value, so the coroutine frame owns all it needs and does not
// rely on the page being alive.
QCoro::Task<> AccountPage::openRoute(QPointer<AccountPage> self, QString routeName) {
    if (!self) co_return;
    self->stopShakeDetection();
    const auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto pushing = navigator->push(core_module::PageRouteInfo(routeName));
    co_await std::move(pushing);
    // The page may have been destroyed while the pushed route was open; the guarded pointer is
    // then null and nothing is restarted.
    if (!self) co_return;
    self->startShakeDetection();
}

void AccountPage::onResumedLifeCycle() {
    startShakeDetection();
}

// Paused, inactive and detached are handled alike; of the life cycle callbacks only the resumed
// one starts detection again.
void AccountPage::onPausedLifeCycle() {
    stopShakeDetection();
}

void AccountPage::onInactiveLifeCycle() {
    stopShakeDetection();
}

void AccountPage::onDetachLifeCycle() {
    stopShakeDetection();
}

void AccountPage::onShake() {
    // The 100 ms buzz answers the shake at once, before the bloc has handled the event.
    devices_.vibrator->vibrate(std::chrono::milliseconds(100));
    bloc_->add(AccountSystemStatusEvent{.refreshOnly = false});
}

void AccountPage::render(const AccountLoginState& state) {
    card_->setTexts({.userName = state.userName,
                     .email = state.email,
                     .companyName = state.companyName,
                     .logo = state.logo});
    // The shake hint is shown only until firstShowDialog becomes true.
    hint_->setVisible(!state.firstShowDialog);
    notice_->setVisible(state.showsShutDownNotice());
}

}  // namespace user_module
