/*
 * Declares how the user module's screens are reached: each declaration pairs a route name with a
 * builder that makes a new widget per call. Screens without arguments go through userPageRoute();
 * the others unpack typed arguments with routeArgs inside their builder.
 * UserRouterBinding::routes() puts its own list in front of the one it receives and returns the
 * whole, so bindings can be chained.
 */
#include "user_module/src/presentation/router/user_router_binding.h"

#include "user_module/src/application/sign_up/sign_up_route.h"
#include "user_module/src/presentation/about/about_app_page.h"
#include "user_module/src/presentation/account/account_page.h"
#include "user_module/src/presentation/application/application_page.h"
#include "user_module/src/presentation/dialog/app_upgrade_dialog.h"
#include "user_module/src/presentation/login/login_page.h"
#include "user_module/src/presentation/profile/custom_theme_page.h"
#include "user_module/src/presentation/profile/login_manager_page.h"
#include "user_module/src/presentation/profile/user_profile_page.h"
#include "user_module/src/presentation/screen/forgot_password/forgot_password_page.h"
#include "user_module/src/presentation/screen/language_page.h"
#include "user_module/src/presentation/screen/modify_password/modify_password_page.h"
#include "user_module/src/presentation/screen/select_store/select_store_page.h"
#include "user_module/src/presentation/screen/sign_up/sign_up_page.h"
#include "user_module/src/presentation/screen/upgrade_version_page.h"
#include "user_module/src/route/app_upgrade_dialog_args.h"
#include "user_module/src/route/select_store_route.h"
#include "user_module/src/route/user_route_names.h"

namespace user_module {

namespace {

// For screens that need nothing from the route: the builder ignores the route info it is handed.
// The name is read as Latin-1, so it must stay within that character set.
core_module::RouteDeclaration userPageRoute(const char* name, QString path, std::function<QWidget*()> build) {
    core_module::RouteDeclaration route;
    route.name = QString::fromLatin1(name);
    route.path = std::move(path);
    // The callable is moved into the lambda, so the declaration owns it and can build the page
    // again at any later time.
    route.builder = [build = std::move(build)](const core_module::PageRouteInfo&) { return build(); };
    return route;
}

// The upgrade dialog reads only onDownload (and the key) of its arguments.
core_module::RouteDeclaration appUpgradeDialogDeclaration() {
    core_module::RouteDeclaration route;
    route.name = QString::fromLatin1(kAppUpgradeDialogRouteName);
    // Marks the route as a dialog rather than a page. It gets no path, so it is reached by name.
    route.kind = core_module::RouteKind::dialog;
    route.builder = [](const core_module::PageRouteInfo& info) -> QWidget* {
        const auto args =
            core_module::routeArgs<AppUpgradeDialogArgs>(info, AppUpgradeDialogArgs::kHasDefault);
        // Arguments are read when the dialog is built, not when the route is declared, so each
        // opening gets its own callback.
        return new AppUpgradeDialog({.onDownload = args->onDownload, .key = args->key});
    };
    return route;
}

}  // namespace

// Carries only the name; the page itself comes from the declaration of the same name in routes(),
// so the two must use the same constant.
core_module::PageRouteInfo languageRoute() {
    return core_module::PageRouteInfo(QString::fromLatin1(kLanguageRouteName));
}

// Takes the earlier declarations by value and hands back a combined list. Nothing is stored in the
// binding, so a second call builds fresh declarations.
std::vector<core_module::RouteDeclaration> UserRouterBinding::routes(
    std::vector<core_module::RouteDeclaration> previous) const {
    core_module::RouteDeclaration selectStore;
    selectStore.name = QString::fromLatin1(kSelectStoreRouteName);
    selectStore.path = QString::fromLatin1(kSelectStorePath);
    selectStore.builder = [](const core_module::PageRouteInfo& route) -> QWidget* {
        // kHasDefault tells routeArgs whether a default object may stand in when the route carries
        // no arguments. The flag belongs to the argument type, so whether arguments are required
        // is decided there and not in this builder.
        const auto args =
            core_module::routeArgs<SelectStoreRouteArgs>(route, SelectStoreRouteArgs::kHasDefault);
        return new SelectStorePage(args->company, args->application);
    };
    core_module::RouteDeclaration signUp;
    signUp.name = QString::fromLatin1(kSignUpRouteName);
    // no path: built from its arguments, or their defaults without any
    signUp.builder = [](const core_module::PageRouteInfo& route) -> QWidget* {
        const auto args = core_module::routeArgs<SignUpRouteArgs>(route, SignUpRouteArgs::kHasDefault);
        // paramsOf() turns the route's arguments into the page's own parameters, which keeps the
        // page's constructor free of the route type.
        return new SignUpPage(SignUpPage::paramsOf(*args));
    };
    core_module::RouteDeclaration forgotPassword;
    forgotPassword.name = QString::fromLatin1(kForgotPasswordRouteName);
    forgotPassword.path = QString::fromLatin1(kForgotPasswordPath);
    // the step is required: no default object
    forgotPassword.builder = [](const core_module::PageRouteInfo& route) -> QWidget* {
        const auto args =
            core_module::routeArgs<ForgotPasswordRouteArgs>(route, ForgotPasswordRouteArgs::kHasDefault);
        // Only the step is passed on. The page's other parameters stay unset, so it uses its
        // standard navigation and ticker.
        return new ForgotPasswordPage({.step = args->step});
    };
    // The order is part of the contract, since routes are matched in sequence. An initializer list
    // copies its elements into the vector, even those moved into the braces, so a RouteDeclaration
    // and whatever its builder captures must stay copyable.
    std::vector<core_module::RouteDeclaration> list{
        std::move(signUp),
        std::move(selectStore),
        userPageRoute(kAboutAppRouteName, QStringLiteral("/aboutApp"), [] { return new AboutAppPage; }),
        userPageRoute(kUpgradeVersionRouteName, QStringLiteral("/upgradeVersion"),
                      [] { return new UpgradeVersionPage; }),
        userPageRoute(kAccountRouteName, QStringLiteral("/account"), [] { return new AccountPage; }),
        userPageRoute(kModifyPasswordRouteName, QString::fromLatin1(kModifyPasswordPath),
                      [] { return new ModifyPasswordPage; }),
        userPageRoute(kUserProfileRouteName, QStringLiteral("/userProfile"),
                      [] { return new UserProfilePage; }),
        userPageRoute(kLanguageRouteName, QStringLiteral("/language"), [] { return new LanguagePage; }),
        userPageRoute(kCustomThemeRouteName, QStringLiteral("/customTheme"),
                      [] { return new CustomThemePage; }),
        userPageRoute(kLoginManagerRouteName, QStringLiteral("/loginManager"),
                      [] { return new LoginManagerPage; }),
        userPageRoute(kLoginRouteName, QString::fromLatin1(kLoginPath), [] { return new LoginPage; }),
        userPageRoute(kApplicationRouteName, QStringLiteral("/application"),
                      [] { return new ApplicationPage; }),
        std::move(forgotPassword),
        appUpgradeDialogDeclaration(),
    };
    // Appending keeps this module's routes first. With 3 earlier declarations the result has 17:
    // indexes 0 to 13 are the module's own, 14 to 16 the earlier ones in their old order. Moving
    // from previous is fine because it is this call's own copy.
    list.insert(list.end(), std::make_move_iterator(previous.begin()),
                std::make_move_iterator(previous.end()));
    return list;
}

}  // namespace user_module
