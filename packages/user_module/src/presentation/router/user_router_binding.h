#pragma once

#include "core_module/src/router/app_router.h"

namespace user_module {

// The language page's route object; it takes no arguments.
core_module::PageRouteInfo languageRoute();

// The user module's 14 routes, matched before every other module's, in this order: SignUpRoute (no
// path), "/selectStore", "/aboutApp", "/upgradeVersion", "/account", "/modifyPassword",
// "/userProfile", "/language", "/customTheme", "/loginManager", "/login", "/application",
// "/forgotPassword" and the dialog route "AppUpgradeDialog".
class UserRouterBinding : public core_module::RouterBindingBase {
public:
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override;
};

}  // namespace user_module
