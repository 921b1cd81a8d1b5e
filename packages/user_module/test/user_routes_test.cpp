// The user module's route list: its 14 declarations in order, ahead of the other modules', and
// the account and about paths opening their pages.
#include "core_module/src/router/app_router.h"
#include "user_module/src/presentation/about/about_app_page.h"
#include "user_module/src/presentation/account/account_page.h"
#include "user_module/src/presentation/router/user_router_binding.h"
#include "user_module/test/account_fixture.h"

namespace user_module::testing {
namespace {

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
    ASSERT_EQ(declarations.size(), std::size(expected));
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(declarations[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(declarations[i].path.value_or(QString()), QString::fromLatin1(expected[i].path));
        const bool dialog = declarations[i].kind == core_module::RouteKind::dialog;
        EXPECT_EQ(dialog, i == 13);
    }
}

class UserRoutesPageTest : public AccountFixture {};

TEST_F(UserRoutesPageTest, TheAccountAndAboutPathsOpenTheirPages) {
    users->mayTurnOff = false;
    core_module::AppRouter appRouter({std::make_shared<UserRouterBinding>()});
    const auto declarations = UserRouterBinding().routes({});
    const struct {
        const char* path;
        const char* name;
        const QMetaObject* page;
    } cases[] = {
        {"/account", "AccountRoute", &AccountPage::staticMetaObject},
        {"/aboutApp", "AboutAppRoute", &AboutAppPage::staticMetaObject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto route = appRouter.match(QString::fromLatin1(c.path));
        ASSERT_TRUE(route);
        EXPECT_EQ(route->routeName(), QString::fromLatin1(c.name));
        const auto declaration = std::find_if(declarations.begin(), declarations.end(), [&](const auto& d) {
            return d.name == QString::fromLatin1(c.name);
        });
        ASSERT_NE(declaration, declarations.end());
        std::unique_ptr<QWidget> page(declaration->builder(*route));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->metaObject(), c.page);
    }
}

}  // namespace
}  // namespace user_module::testing
