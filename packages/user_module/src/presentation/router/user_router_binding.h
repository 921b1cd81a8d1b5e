#pragma once

#include "core_module/src/router/app_router.h"

namespace user_module {

// The language page's route object; it takes no arguments.
core_module::PageRouteInfo languageRoute();

// The user module's routes, matched before every other module's, in this order: SignUpRoute (no
// path), "/selectStore" (SelectStoreRoute), "/modifyPassword" (ModifyPasswordRoute), "/language"
// (LanguageRoute), "/upgradeVersion" (UpgradeVersionRoute), the dialog route "AppUpgradeDialog",
// "/login" (LoginRoute), "/application" (ApplicationRoute) and "/forgotPassword"
// (ForgotPasswordRoute).
class UserRouterBinding : public core_module::RouterBindingBase {
public:
    static constexpr const char* kLanguageRouteName = "LanguageRoute";
    static constexpr const char* kUpgradeVersionRouteName = "UpgradeVersionRoute";
    static constexpr const char* kApplicationRouteName = "ApplicationRoute";
    static constexpr const char* kUserProfileRouteName = "UserProfileRoute";
    static constexpr const char* kCustomThemeRouteName = "CustomThemeRoute";
    static constexpr const char* kLoginManagerRouteName = "LoginManagerRoute";

    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override;
};

}  // namespace user_module
