#include "pos_module/src/router/pos_router_binding.h"

#include "pos_module/src/router/pos_dialog_route.h"
#include "pos_module/src/router/pos_route_table.h"

#include <iterator>
#include <utility>

namespace pos_module {

using core_module::RouteDeclaration;
using core_module::RouteKind;

POSRouterBinding::POSRouterBinding(PosRoutePages pages) : pages_(posRoutePages()) {
    for (auto& [name, builder] : pages) pages_[name] = std::move(builder);
}

const core_module::PageBuilder* POSRouterBinding::builderOf(const QString& name) const {
    const auto found = pages_.find(name);
    return found == pages_.end() || !found->second ? nullptr : &found->second;
}

RouteDeclaration POSRouterBinding::dashboardTabs(RouteDeclaration dashboard) const {
    for (const auto& tab : posDashboardTabs()) {
        RouteDeclaration shell;
        shell.name = QString::fromLatin1(tab.shell);
        shell.path = QString::fromLatin1(tab.path);
        shell.initial = tab.initial;
        shell.kind = RouteKind::tabShell;
        if (const auto* root = builderOf(QString::fromLatin1(tab.rootRoute))) {
            RouteDeclaration page;
            page.name = QString::fromLatin1(tab.rootRoute);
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
        if (!builder) continue;  // its page comes with a later change
        if (row.kind == RouteKind::dialog) {
            list.push_back(posDialogRoute(name, *builder));
            continue;
        }
        RouteDeclaration route;
        route.name = name;
        route.builder = *builder;
        if (row.path) route.path = QString::fromLatin1(row.path);
        if (name == QLatin1String(kPosDashboardRouteName)) route = dashboardTabs(std::move(route));
        list.push_back(std::move(route));
    }
    return list;
}

std::vector<RouteDeclaration> POSRouterBinding::routes(std::vector<RouteDeclaration> previous) const {
    auto list = declarations();
    list.insert(list.end(), std::make_move_iterator(previous.begin()),
                std::make_move_iterator(previous.end()));
    return list;
}

}  // namespace pos_module
