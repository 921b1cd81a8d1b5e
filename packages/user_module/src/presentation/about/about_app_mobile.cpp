/*
 * Builds the About page once, in the constructor: logo, name and version, then three rows in a
 * scroll area under the app bar. Taps lead to the debug route, to a web page or to an upgrade
 * check. The upgrade bloc may be null, and then a tap on the version row does nothing. With a
 * bloc, its current state and each later one decide the row's red dot, until the destructor ends
 * the subscription.
 */
#include "user_module/src/presentation/about/about_app_mobile.h"

#include "config_module/src/app_facts.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/gesture/continuous_tap_gesture_detector.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/upgrade_version/app_upgrade_bloc.h"
#include "user_module/src/presentation/about/about_app_bloc.h"
#include "user_module/src/presentation/account/account_list_title.h"
#include "user_module/src/presentation/login/login_credentials_form.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

namespace {

// Looked up at the tap, not while the page is built, so the page itself can be constructed without
// a navigator in DI.
std::shared_ptr<core_module::AppNavigator> aboutNavigator() {
    return core_module::DI::get<core_module::AppNavigator>();
}

void aboutPushWebView(const QString& url, const QString& title) {
    auto pushing = aboutNavigator()->pushWebView(url, title);
    (void)pushing;  // the page does not wait for the web page
}

}  // namespace

bool aboutAppHasNewerVersion(const QString& buildNumber, const AppUpdateState& state) {
    bool ok = false;
    // Blanks around the number do not matter: " 12 " reads as 12, so an offered 13 is newer and an
    // offered 12 is not.
    int installed = buildNumber.trimmed().toInt(&ok);
    // A failed conversion leaves 0, which is replaced by 1: an unreadable build number sees an
    // offered 2 as newer, but not an offered 1.
    if (!ok) installed = 1;
    // No offered version counts as 0, so nothing is newer for an installed build of 0 or above.
    const auto offered = state.upgradeEntity.versionCode.value_or(0);
    return installed < offered;
}

AboutAppMobile::AboutAppMobile(const AboutAppBloc& bloc, std::shared_ptr<AppUpgradeBloc> upgrade,
                               QWidget* parent)
    : QWidget(parent), upgrade_(std::move(upgrade)) {
    const auto s = user_module::UserTexts::current();
    const auto& style = core_module::R::style();
    auto* outer = core_module::appBarColumn(this, {.title = s.about_app(), .backgroundColor = Qt::white});

    // Has no parent yet; the scroll area takes ownership of it further down.
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 0);
    column->addSpacing(40);
    auto* logoImage = core_module::ImageUtils::assetImage(QStringLiteral("images/ic_logo.webp"),
                                                          {.radius = 12, .height = 80, .width = 80});
    logo_ = new core_module::ContinuousTapGestureDetector(logoImage, [] {
        auto opening = aboutNavigator()->pushName(QStringLiteral("/debug"));
        (void)opening;
    });
    logo_->setAccessibleName(QStringLiteral("Logo"));
    column->addWidget(logo_, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* name = new core_module::TextView(bloc.state().appName, style.titleMedium.bold().withSize(18));
    name->setAlignment(Qt::AlignHCenter);
    name_ = name;
    column->addWidget(name);
    auto* version = new core_module::TextView(QStringLiteral("v") + bloc.state().versionName,
                                              style.bodyMedium.withColor(QColor::fromRgba(0xFF98A2B3)));
    version->setAlignment(Qt::AlignHCenter);
    version_ = version;
    column->addWidget(version);
    column->addSpacing(32);

    // The bottom margin of 1 leaves a thin gap between the rows. The rows set the corners where
    // they meet to 0, so the three look like one rounded block.
    const QMargins rowMargin(16, 0, 16, 1);
    versionRow_ = new AccountListTitle(
        {.title = s.version_update(),
         .bottomLeft = 0,
         .bottomRight = 0,
         .onTap =
             [this] {
                 if (upgrade_)
                     upgrade_->add(AppCheckUpdate{.withLoading = true, .manual = true, .toastResult = true});
             },
         .margin = rowMargin});
    termsRow_ = new AccountListTitle(
        {.title = s.terms_service(),
         .topLeft = 0,
         .topRight = 0,
         .bottomLeft = 0,
         .bottomRight = 0,
         .onTap =
             [] {
                 // The texts are asked for again at the tap, because s is a local of the
                 // constructor and gone by then.
                 aboutPushWebView(loginTermsOfUseUrl(), user_module::UserTexts::current().terms_service());
             },
         .margin = rowMargin});
    privacyRow_ =
        new AccountListTitle({.title = s.privacy_policy(),
                              .topLeft = 0,
                              .topRight = 0,
                              .onTap =
                                  [] {
                                      aboutPushWebView(loginPrivacyPolicyUrl(),
                                                       user_module::UserTexts::current().privacy_policy());
                                  },
                              .margin = rowMargin});
    for (auto* row : {versionRow_, termsRow_, privacyRow_}) column->addWidget(row);
    // Takes up the spare height, so that on a tall window the rows stay below the version text and
    // do not spread out.
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    // Lets the content follow the width of the view; scrolling starts only when it needs more
    // height than there is.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    if (upgrade_) {
        // Applied by hand so that the dot is right from the start, even if the bloc never changes
        // its state again.
        setUpgradeState(upgrade_->state());
        upgradeStates_ =
            upgrade_->stream().listen([this](const AppUpdateState& state) { setUpgradeState(state); });
    }
}

AboutAppMobile::~AboutAppMobile() {
    // The listener holds this page's pointer and the bloc is shared, so it can outlive the page.
    // Without the cancel, a later state could call into a destroyed widget.
    upgradeStates_.cancel();
}

QString AboutAppMobile::nameText() const {
    // The cast relies on the constructor having stored a TextView in name_; versionText does the
    // same with version_.
    return static_cast<core_module::TextView*>(name_)->text();
}

QString AboutAppMobile::versionText() const {
    return static_cast<core_module::TextView*>(version_)->text();
}

void AboutAppMobile::setUpgradeState(const AppUpdateState& state) {
    // Sets the dot both ways: a state that offers nothing newer than the installed build also
    // takes it away again.
    versionRow_->setShowRedDot(
        aboutAppHasNewerVersion(config_module::AppFacts::current().buildNumber, state));
}

}  // namespace user_module
