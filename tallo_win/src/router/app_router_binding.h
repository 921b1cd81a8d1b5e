#pragma once

#include "core_module/src/router/app_router.h"

#include <functional>

namespace tallo_win {

// The shell's routes: "/splash" (initial), "/debug", "/logger", "/design", and "*" to "/splash".
class AppRouterBinding : public core_module::RouterBindingBase {
public:
    using SplashBuilder = std::function<QWidget*()>;
    explicit AppRouterBinding(SplashBuilder splash) : splash_(std::move(splash)) {}
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override;

private:
    SplashBuilder splash_;
};

// A plain "/login" page for shell tests that run without the user module.
class LoginPlaceholderBinding : public core_module::RouterBindingBase {
public:
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override;
};

}  // namespace tallo_win
