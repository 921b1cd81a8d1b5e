/*
 * Turns the route table and the page builders into the route declarations of the POS module.
 * declarations() walks the root rows and lets dashboardTabs() hang the tab tree under the
 * dashboard's route. Both skip pages without a builder, so the result depends on the builders
 * given at construction.
 */
#include "pos_module/src/router/pos_router_binding.h"

#include "pos_module/src/router/pos_dialog_route.h"
#include "pos_module/src/router/pos_route_table.h"

#include <utility>

namespace pos_module {

using core_module::RouteDeclaration;
using core_module::RouteKind;

// The module's own builders go first and the caller's second; the second set adds to or replaces
// the first for this binding only, leaving the shared map untouched.
POSRouterBinding::POSRouterBinding(PosRoutePages pages)
    : PagesRouterBinding(posRoutePages(), std::move(pages)) {}

RouteDeclaration POSRouterBinding::dashboardTabs(RouteDeclaration dashboard) const {
    // A shell is added for every tab, even when none of its pages has a builder, so tab positions
    // do not shift. With all builders present, CashierTab gets three children in this order:
    // CashierRoute, SettlementRoute, PaymentResultRoute.
    for (const auto& tab : posDashboardTabs()) {
        RouteDeclaration shell;
        shell.name = QString::fromLatin1(tab.shell);
        shell.path = QString::fromLatin1(tab.path);
        shell.initial = tab.initial;
        shell.kind = RouteKind::tabShell;
        if (const auto* root = builderOf(QString::fromLatin1(tab.rootRoute))) {
            RouteDeclaration page;
            page.name = QString::fromLatin1(tab.rootRoute);
            // The empty path marks the tab's root page. The pages pushed inside the tab leave
            // their path unset, so that they are not taken for the root.
            page.path = QString();
            page.builder = *root;
            shell.children.push_back(std::move(page));
        }
        for (const char* inside : tab.pushedInside) {
            const auto* builder = builderOf(QString::fromLatin1(inside));
            if (!builder) continue;
            RouteDeclaration page;
            page.name = QString::fromLatin1(inside);
            page.builder = *builder;
            shell.children.push_back(std::move(page));
        }
        dashboard.children.push_back(std::move(shell));
    }
    return dashboard;
}

std::vector<RouteDeclaration> POSRouterBinding::declarations() const {
    std::vector<RouteDeclaration> list;
    for (const auto& row : posRootRoutes()) {
        const QString name = QString::fromLatin1(row.name);
        const auto* builder = builderOf(name);
        // This check must come before the builder is dereferenced for a dialog and before the
        // result of pageRoute is dereferenced below.
        if (!builder) continue;  // its page comes with a later change
        if (row.kind == RouteKind::dialog) {
            list.push_back(posDialogRoute(name, *builder));
            continue;
        }
        RouteDeclaration route = *pageRoute(name, row.path);
        // The tabs exist only as children of this route, so without a builder for the dashboard no
        // tab is declared either.
        if (name == QLatin1String(kPosDashboardRouteName)) route = dashboardTabs(std::move(route));
        list.push_back(std::move(route));
    }
    return list;
}

}  // namespace pos_module
