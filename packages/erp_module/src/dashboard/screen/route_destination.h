#pragma once

#include "core_module/src/router/route.h"
#include "erp_module/src/more/screen/more_item.h"

#include <QString>

#include <memory>
#include <vector>

namespace service_module {
struct OpenUserPermission;
}

namespace erp_module {

// One tab of the ERP dashboard: its title (the label, and the key of tab switching), its icons and
// the route of its page.
class RouteDestination {
public:
    virtual ~RouteDestination() = default;
    virtual QString title() const = 0;
    virtual QString icon() const = 0;
    virtual QString activeIcon() const = 0;
    virtual core_module::PageRouteInfo route() const = 0;
    // The tab's name among the dashboard's tabs.
    QString routeName() const { return route().routeName(); }
};

class HomeDestination : public RouteDestination {
public:
    QString title() const override;
    QString icon() const override;
    QString activeIcon() const override;
    core_module::PageRouteInfo route() const override;
};

// A module of the more menu as a middle tab (sales, products, customers ... stock in, stock out).
class ModuleDestination : public RouteDestination {
public:
    explicit ModuleDestination(MoreItem item) : item_(item) {}
    MoreItem item() const { return item_; }
    QString title() const override;
    QString icon() const override;
    QString activeIcon() const override;
    core_module::PageRouteInfo route() const override;

private:
    MoreItem item_;
};

class MoreDestination : public RouteDestination {
public:
    QString title() const override;
    QString icon() const override;
    QString activeIcon() const override;
    core_module::PageRouteInfo route() const override;
};

using RouteDestinations = std::vector<std::shared_ptr<const RouteDestination>>;

// Eight of the nine module permissions bring the More tab; receiving payments alone does not.
bool dashboardShowsMore(const service_module::OpenUserPermission& permission);
// Home, one tab per middle item with a route, then More when the permissions bring it.
RouteDestinations dashboardDestinations(const std::vector<MoreItem>& middleItems,
                                        const service_module::OpenUserPermission& permission);

}  // namespace erp_module
