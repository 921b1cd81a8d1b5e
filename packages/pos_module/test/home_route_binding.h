#pragma once

// The home page under everything for tests that drive pages through the application router.
#include "core_module/src/router/app_router.h"

#include <QLabel>

#include <vector>

namespace pos_module::testing {

// "HomeRoute" at "/home", the initial page, in front of the other bindings' routes.
class HomeRouteBinding : public core_module::RouterBindingBase {
public:
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override {
        core_module::RouteDeclaration home;
        home.name = QStringLiteral("HomeRoute");
        home.path = QStringLiteral("/home");
        home.initial = true;
        home.builder = [](const core_module::PageRouteInfo&) { return new QLabel(QStringLiteral("home")); };
        previous.insert(previous.begin(), home);
        return previous;
    }
};

}  // namespace pos_module::testing
