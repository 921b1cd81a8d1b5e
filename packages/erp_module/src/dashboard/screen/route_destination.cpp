#include "erp_module/src/dashboard/screen/route_destination.h"

#include "core_module/src/router/route_args.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/home/screen/home_route.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "service_module/src/user/open_user_permission.h"

namespace erp_module {

namespace {

constexpr const char* kDashboardMoreCodes[] = {"transfer_see", "customer_see", "sor_see",   "goods_see",
                                               "sellInv_see",  "sell_see",     "extry_see", "entry_see"};

}  // namespace

QString HomeDestination::title() const {
    return erp_module::ErpTexts().home();
}

QString HomeDestination::icon() const {
    return QStringLiteral("images/tabbar_home.svg");
}

QString HomeDestination::activeIcon() const {
    return QStringLiteral("images/home_active.svg");
}

core_module::PageRouteInfo HomeDestination::route() const {
    return core_module::argsRoute(kErpHomeRouteName, HomeRouteArgs{});
}

QString ModuleDestination::title() const {
    return moreItemConfig(item_).tabTitleText();
}

QString ModuleDestination::icon() const {
    return QString::fromLatin1(moreItemConfig(item_).tabIcon);
}

QString ModuleDestination::activeIcon() const {
    return QString::fromLatin1(moreItemConfig(item_).tabActiveIcon);
}

core_module::PageRouteInfo ModuleDestination::route() const {
    const auto route = moreItemConfig(item_).route();
    return route ? route->route()
                 : core_module::PageRouteInfo(QString::fromLatin1(moreItemConfig(item_).routeName));
}

QString MoreDestination::title() const {
    return erp_module::ErpTexts().more();
}

QString MoreDestination::icon() const {
    return QStringLiteral("images/tabbar_more.svg");
}

QString MoreDestination::activeIcon() const {
    return QStringLiteral("images/more_active.svg");
}

core_module::PageRouteInfo MoreDestination::route() const {
    return core_module::PageRouteInfo(QString::fromLatin1(kErpMenuRouteName));
}

bool dashboardShowsMore(const service_module::OpenUserPermission& permission) {
    for (const char* code : kDashboardMoreCodes)
        if (permission.has(QString::fromLatin1(code))) return true;
    return false;
}

RouteDestinations dashboardDestinations(const std::vector<MoreItem>& middleItems,
                                        const service_module::OpenUserPermission& permission) {
    RouteDestinations destinations{std::make_shared<HomeDestination>()};
    for (MoreItem item : middleItems)
        if (moreItemConfig(item).route()) destinations.push_back(std::make_shared<ModuleDestination>(item));
    if (dashboardShowsMore(permission)) destinations.push_back(std::make_shared<MoreDestination>());
    return destinations;
}

}  // namespace erp_module
