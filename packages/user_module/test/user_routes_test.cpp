// The user module's route list: its 14 declarations in order, ahead of the other modules', and
// the account and about paths opening their pages.
#include "core_module/src/router/app_router.h"
#include "user_module/src/presentation/about/about_app_page.h"
#include "user_module/src/presentation/account/account_page.h"
#include "user_module/src/presentation/router/user_router_binding.h"
#include "user_module/test/account_fixture.h"
#include "user_module/test/user_route_pages.h"

namespace user_module::testing {
namespace {

// Calls the binding's routes() with one route of another module to check the names, paths, kinds
// and order of the whole list, then puts the same binding into a real router to match two paths
// and build their pages. The list test is plain and needs no services, while the page test runs on
// the account fixture because its builders make real widgets.
TEST(UserRoutes, FourteenDeclarationsInOrderAheadOfTheOthers) {
    core_module::RouteDeclaration other;
    other.name = QStringLiteral("PosDashboardRoute");
    other.path = QStringLiteral("/pos");
    const auto declarations = UserRouterBinding().routes({other});
    const struct {
        const char* name;
        const char* path;
    } expected[] = {
        {"SignUpRoute", ""},
        {"SelectStoreRoute", "/selectStore"},
        {"AboutAppRoute", "/aboutApp"},
        {"UpgradeVersionRoute", "/upgradeVersion"},
        {"AccountRoute", "/account"},
        {"ModifyPasswordRoute", "/modifyPassword"},
        {"UserProfileRoute", "/userProfile"},
        {"LanguageRoute", "/language"},
        {"CustomThemeRoute", "/customTheme"},
        {"LoginManagerRoute", "/loginManager"},
        {"LoginRoute", "/login"},
        {"ApplicationRoute", "/application"},
        {"ForgotPasswordRoute", "/forgotPassword"},
        {"AppUpgradeDialog", ""},
        {"PosDashboardRoute", "/pos"},
    };
    // Fifteen rows are expected: the module's 14, then the route passed in. This has to be an
    // ASSERT, as the loop indexes expected by the size of declarations and a longer list would
    // read past the array.
    ASSERT_EQ(declarations.size(), std::size(expected));
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(declarations[i].name, QString::fromLatin1(expected[i].name));
        // An absent path compares as an empty string, so the rows with "" accept a declaration
        // without a path.
        EXPECT_EQ(declarations[i].path.value_or(QString()), QString::fromLatin1(expected[i].path));
        const bool dialog = declarations[i].kind == core_module::RouteKind::dialog;
        // Index 13 is AppUpgradeDialog. The comparison works both ways: that row must be a dialog
        // and the other 14 must not be.
        EXPECT_EQ(dialog, i == 13);
    }
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F under the same suite name.
class UserRoutesPageTest : public AccountFixture {};

TEST_F(UserRoutesPageTest, TheAccountAndAboutPathsOpenTheirPages) {
    users->mayTurnOff = false;
    // The router holds this binding alone, so no other module's route can take part in the match.
    core_module::AppRouter appRouter({std::make_shared<UserRouterBinding>()});
    expectUserRoutePages(appRouter, {
                                        {"/account", "AccountRoute", &AccountPage::staticMetaObject},
                                        {"/aboutApp", "AboutAppRoute", &AboutAppPage::staticMetaObject},
                                    });
}

}  // namespace
}  // namespace user_module::testing
