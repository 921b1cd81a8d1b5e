/*
 * Puts together the profile page and turns its taps into navigation. The constructor builds the
 * title bar action, the card and a table of rows, then fills in the language label, which
 * showEvent() refreshes each time the page is shown. Pushes and the logout dialog are started
 * without waiting for their outcome. The one step that waits before navigating, goLoginManager(),
 * guards against the page closing in the meantime.
 */
#include "user_module/src/presentation/profile/user_profile_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/services/language/language_service.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "service_module/src/user/user_open_service.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/helper/local_auth/local_auth_helper.h"
#include "user_module/src/presentation/login/login_language_menu.h"
#include "user_module/src/presentation/profile/logout_dialog.h"
#include "user_module/src/presentation/profile/user_profile_card.h"
#include "user_module/src/presentation/profile/user_profile_list_title.h"
#include "user_module/src/route/user_route_names.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

namespace {

constexpr QRgb kProfileLogoutRed = 0xFFE35957;

// Looked up for each use, so the page holds no navigator of its own.
std::shared_ptr<core_module::AppNavigator> profileNavigator() {
    return core_module::DI::get<core_module::AppNavigator>();
}

void pushProfileRoute(const QString& routeName) {
    auto pushing = profileNavigator()->push(core_module::PageRouteInfo(routeName));
    (void)pushing;  // the page does not wait for the screen it opened
}

// A free coroutine that touches nothing of the page or the dialog, so it can finish after both are
// gone. The service is held in its frame until the logout completes.
QCoro::Task<> logoutFromProfile() {
    auto open = core_module::DI::get<service_module::UserOpenService>();
    auto leaving = open->logoutCurrentUser();
    co_await std::move(leaving);
}

// No language service gives no value, and the row then hides its value text.
std::optional<QString> currentLanguageLabel() {
    const auto language = core_module::DI::tryGet<core_module::LanguageService>();
    if (!language) return std::nullopt;
    return loginLanguageLabel(language->mode());
}

}  // namespace

UserProfilePage::UserProfilePage(QWidget* parent) : BasePageState(parent) {
    const auto s = user_module::UserTexts::current();
    auto* layout = core_module::columnLayout(this, {}, 0);

    auto* action = new zu_devora_zar::SingleGestureDetector;
    action->setAccessibleName(s.logout_t());
    auto* actionBox = new QWidget;
    auto* actionRow = core_module::rowLayout(actionBox, {0, 0, 16, 0}, 8);
    actionRow->addWidget(new core_module::TextView(
        s.logout_t(),
        core_module::R::style().bodyMedium.bold().withColor(QColor::fromRgba(kProfileLogoutRed))));
    actionRow->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_logout.svg"), QSizeF(15, 15)));
    action->setChild(actionBox);
    action->setOnTap([this] { logout(); });
    logoutAction_ = action;
    appBar_ = new core_module::PavuAppBar({.title = s.my_profile(), .actions = QList<QWidget*>{action}});
    layout->addWidget(appBar_);

    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {16, 8, 16, 8}, 0);
    card_ = new UserProfileCard;
    column->addWidget(card_);
    using Radii = UserProfileListTitle::Radii;
    // Corners not named here stay 0, that is square.
    const Radii top{.topLeft = 8, .topRight = 8};
    const Radii bottom{.bottomLeft = 8, .bottomRight = 8};
    // The order of this table is the order on screen and in rows_. The language entry must stay
    // second because refreshLanguage() addresses it by index. Each gap is the space above its row:
    // 20 separates the first row from the card, while 1 leaves only a thin line between the
    // password and language rows.
    const struct {
        const char* icon;
        QString title;
        int gap;
        Radii radii;
        std::function<void()> onTap;
    } rows[] = {
        {"images/user_profile_lang.svg", s.change_password(), 20, top, [this] { goModifyPassword(); }},
        {"images/ic_globe.svg", s.language_t(), 1, {}, [this] { goModifyLang(); }},
        {"images/ic_keyhole.svg",
         s.login_management(),
         kRowGap,
         {},
         [this] {
             // The raw pointer becomes a QPointer here, so the coroutine notices when the page is
             // deleted.
             auto opening = goLoginManager(this);
             (void)opening;
         }},
        {"images/palette.svg", s.customize_theme(), kRowGap, bottom, [this] { goModifyTheme(); }},
        {"images/feedback.svg", s.feedback(), kRowGap, bottom, [this] { goFeedback(); }},
    };
    for (const auto& row : rows) {
        // The column has no spacing of its own, so the top margin alone sets the distance to the
        // row above.
        auto* title = new UserProfileListTitle({.icon = QString::fromLatin1(row.icon),
                                                .title = row.title,
                                                .onTap = row.onTap,
                                                .margin = QMargins(0, row.gap, 0, 0),
                                                .radii = row.radii});
        column->addWidget(title);
        rows_.push_back(title);
    }
    column->addStretch(1);
    // Must follow the loop, since it needs rows_ to hold at least two entries.
    refreshLanguage();

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    // Comes last, when the bar, card, rows and scroll area are all in place.
    initState();
}

void UserProfilePage::refreshLanguage() {
    // Index 1 is the language row of the table in the constructor. Moving or inserting rows before
    // it would put the label on another row.
    rows_[1]->setValue(currentLanguageLabel());
}

void UserProfilePage::showEvent(QShowEvent* event) {
    BasePageState::showEvent(event);
    // back from the language page: the label follows the language in force
    refreshLanguage();
}

// Goes by path, unlike its neighbours, which push by route name. The literal has to equal the path
// declared for the password page.
void UserProfilePage::goModifyPassword() {
    auto pushing = profileNavigator()->pushName(QStringLiteral("/modifyPassword"));
    (void)pushing;
}

void UserProfilePage::goModifyLang() {
    pushProfileRoute(QString::fromLatin1(kLanguageRouteName));
}

QCoro::Task<> UserProfilePage::goLoginManager(QPointer<UserProfilePage> self) {
    // the login manager starts from what the device offers now
    auto loading = LocalAuthHelper::instance().loadBiometrics();
    co_await std::move(loading);
    // If the page was closed while the capabilities were loading, the login manager must not open
    // on top of whatever is shown now.
    if (!self) co_return;
    pushProfileRoute(QString::fromLatin1(kLoginManagerRouteName));
}

void UserProfilePage::goModifyTheme() {
    pushProfileRoute(QString::fromLatin1(kCustomThemeRouteName));
}

void UserProfilePage::goFeedback() {
    // The name is a plain literal, so a renamed route would not be caught by the compiler.
    pushProfileRoute(QStringLiteral("FeedbackRoute"));
}

// The navigator receives a function that makes the dialog, not a finished one. Neither lambda
// captures the page, so confirming works without relying on it. On Confirm the dialog pops itself
// first and only then starts logoutFromProfile().
void UserProfilePage::logout() {
    auto showing = profileNavigator()->showDialog([] {
        return new LogoutDialog([] {
            auto leaving = logoutFromProfile();
            (void)leaving;  // the dialog is already closed
        });
    });
    (void)showing;
}

}  // namespace user_module
