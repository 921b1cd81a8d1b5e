// The profile screens' routes and what the user services hand out for them.
#include "core_module/src/router/app_router.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/theme/theme_color_service.h"
#include "tests/support/event_wait.h"
#include "user_module/src/presentation/profile/custom_theme_page.h"
#include "user_module/src/presentation/profile/login_manager_page.h"
#include "user_module/src/presentation/profile/user_profile_page.h"
#include "user_module/src/presentation/router/user_router_binding.h"
#include "user_module/src/presentation/screen/upgrade_version_page.h"
#include "user_module/src/service/user_open_service_impl.h"
#include "user_module/src/service/user_ui_service_impl.h"
#include "user_module/test/quick_login_fixture.h"
#include "user_module/test/user_route_pages.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QCoreApplication>

namespace user_module::testing {
namespace {

using core_module::DI;

// Checks that the profile paths open their pages, that the UI service builds the version and theme
// pages, and that the open service reads the head image and loads the biometric capabilities. The
// fixture adds a logger without outputs and a theme colour service over the temporary store to
// what the quick-login fixture registers. Teardown runs in the reverse order, with posted events
// handled first.
class ProfileRoutesTest : public QuickLoginFixture {
protected:
    void SetUp() override {
        QuickLoginFixture::SetUp();
        DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{}));
        DI::registerSingleton<core_module::ThemeColorService>(
            std::make_shared<core_module::ThemeColorService>(storage));
    }
    void TearDown() override {
        // Events still queued are handled while the services they may look up are registered.
        pavu_test::drainPostedEvents();
        // The helper instance is shared by the whole process, so a test's own one must not stay
        // for the next test.
        LocalAuthHelper::setInstance(nullptr);
        DI::unregister<core_module::ThemeColorService>();
        DI::unregister<zq_logger_kit::AppLogger>();
        QuickLoginFixture::TearDown();
    }
};

TEST_F(ProfileRoutesTest, EachPathOpensItsPage) {
    core_module::AppRouter router({std::make_shared<UserRouterBinding>()});
    // Each row gives the path, the route name and the meta-object of the page class expected
    // there.
    expectUserRoutePages(
        router, {
                    {"/userProfile", "UserProfileRoute", &UserProfilePage::staticMetaObject},
                    {"/customTheme", "CustomThemeRoute", &CustomThemePage::staticMetaObject},
                    {"/loginManager", "LoginManagerRoute", &LoginManagerPage::staticMetaObject},
                    {"/upgradeVersion", "UpgradeVersionRoute", &UpgradeVersionPage::staticMetaObject},
                });
}

TEST_F(ProfileRoutesTest, TheUiServiceHandsOutTheVersionAndThemePages) {
    UserUIServiceImpl ui;
    std::unique_ptr<QWidget> version(ui.upgradeVersionPage());
    std::unique_ptr<QWidget> theme(ui.customThemePage());
    // The service hands out plain widgets, so the cast is what proves the page's real class.
    EXPECT_TRUE(qobject_cast<UpgradeVersionPage*>(version.get()));
    EXPECT_TRUE(qobject_cast<CustomThemePage*>(theme.get()));
}

TEST_F(ProfileRoutesTest, TheOpenServiceReadsTheHeadImageAndLoadsTheCapabilities) {
    UserOpenServiceImpl open;
    // The base fixture has signed a user in, but the head image belongs to the separate user
    // information, so it is still missing.
    EXPECT_EQ(open.headImg(), std::nullopt);  // no user information
    data_module::UserInfoEntity info;
    info.headImg = std::string("/upload/me.png");
    pavu_test::await(manager->setUserInfo(info));
    EXPECT_EQ(open.headImg(), QStringLiteral("/upload/me.png"));

    LocalAuthHelper::setInstance(std::make_shared<LocalAuthHelper>(service));
    // Support reads as false until the capabilities have been loaded, even though the fake service
    // reports an enrolled fingerprint from the start.
    EXPECT_FALSE(LocalAuthHelper::instance().supportBiometrics());
    pavu_test::await(open.checkBiometrics());
    EXPECT_TRUE(LocalAuthHelper::instance().supportBiometrics());
}

}  // namespace
}  // namespace user_module::testing
