/*
 * Turns the dashboard's route declarations into a tab router with one stack router per tab shell,
 * each opened on its root page. The starting tab is found by following the wanted path through
 * redirects to a shell's position.
 */
#include "pos_module/src/router/pos_dashboard_tabs.h"

#include <algorithm>

namespace pos_module {

using core_module::RouteDeclaration;
using core_module::RouteKind;

PosTabRouter::PosTabRouter(const RouteDeclaration& shell)
    : StackRouter(shell.name), children_(shell.children) {
    if (const auto root = rootRouteName()) {
        auto opening = push(core_module::PageRouteInfo(*root));  // ends when the tab's root is popped
        (void)opening;
    }
}

// The pointer leads into children_, so it is valid no longer than this router; an unknown name
// gives nullptr.
const RouteDeclaration* PosTabRouter::declarationOf(const QString& routeName) const {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [&](const RouteDeclaration& r) { return r.name == routeName; });
    return found == children_.end() ? nullptr : &*found;
}

// The root is the first child whose path is set but empty. Redirects are skipped because they have
// no page to show.
std::optional<QString> PosTabRouter::rootRouteName() const {
    for (const auto& child : children_)
        if (child.path && child.path->isEmpty() && child.kind != RouteKind::redirect) return child.name;
    return std::nullopt;
}

std::optional<int> posDashboardTabIndex(const RouteDeclaration& dashboard, const QString& tabPath) {
    QString path = tabPath;
    // a redirect that leads back to itself would loop: give up after a few hops
    for (int hop = 0; hop < 4; ++hop) {
        const auto found = std::find_if(dashboard.children.begin(), dashboard.children.end(),
                                        [&](const RouteDeclaration& r) { return r.path && *r.path == path; });
        if (found == dashboard.children.end()) return std::nullopt;
        if (found->kind != RouteKind::redirect) {
            int index = 0;
            // Counts just the tab shells before the match, the same selection
            // buildPosDashboardTabs makes, so the index fits its tabs. With children redirect,
            // shell, page, shell, the last one has index 1, not 3.
            for (auto it = dashboard.children.begin(); it != found; ++it)
                index += it->kind == RouteKind::tabShell;
            return found->kind == RouteKind::tabShell ? std::optional<int>(index) : std::nullopt;
        }
        path = found->redirectTo;
    }
    return std::nullopt;
}

PosDashboardTabs buildPosDashboardTabs(const RouteDeclaration& dashboard, const QString& tabPath,
                                       core_module::RoutingController* parent) {
    PosDashboardTabs out;
    std::vector<core_module::TabsRouter::Tab> tabs;
    for (const auto& child : dashboard.children) {
        if (child.kind != RouteKind::tabShell) continue;
        auto router = std::make_shared<PosTabRouter>(child);
        // Both the result and the tab share this router, and the two lists keep the same order.
        out.routers.push_back(router);
        tabs.push_back({child.name, router});
    }
    out.tabs = std::make_shared<core_module::TabsRouter>(std::move(tabs), parent);
    auto index = posDashboardTabIndex(dashboard, tabPath);
    // An unknown path falls back on the dashboard's empty path; if that leads to no tab either,
    // the active index is left alone.
    if (!index) index = posDashboardTabIndex(dashboard, QString());
    if (index) out.tabs->setActiveIndex(*index, false);
    return out;
}

}  // namespace pos_module
