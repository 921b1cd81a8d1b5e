#pragma once

#include "core_module/src/router/app_router.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace pos_module {

// One tab's own stack: it opens the routes its tab declares (its root page and the pages pushed
// inside it) and builds their pages from the tab's declarations.
class PosTabRouter : public core_module::StackRouter {
public:
    explicit PosTabRouter(const core_module::RouteDeclaration& shell);

    bool declares(const QString& routeName) const { return declarationOf(routeName) != nullptr; }
    const core_module::RouteDeclaration* declarationOf(const QString& routeName) const;
    // The tab's root page route (empty path), or none when its page does not exist yet.
    std::optional<QString> rootRouteName() const;

private:
    std::vector<core_module::RouteDeclaration> children_;
};

// The dashboard's tabs from its (collected) declaration: one PosTabRouter per tab shell, each
// starting at its root page.
struct PosDashboardTabs {
    std::shared_ptr<core_module::TabsRouter> tabs;
    std::vector<std::shared_ptr<PosTabRouter>> routers;
};

// The tab a path inside the dashboard selects ("" follows the redirect to the initial tab); none
// for a path no tab has.
std::optional<int> posDashboardTabIndex(const core_module::RouteDeclaration& dashboard,
                                        const QString& tabPath);
// Tabs with the tab of `tabPath` active (the initial tab when the path selects none).
PosDashboardTabs buildPosDashboardTabs(const core_module::RouteDeclaration& dashboard,
                                       const QString& tabPath = {},
                                       core_module::RoutingController* parent = nullptr);

}  // namespace pos_module
