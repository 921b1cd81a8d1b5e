#pragma once

#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

// What the ERP frame (dashboard tabs, more menu) and its pages read of the route table. Declared
// here, below every feature; defined by the router, the one place that knows every page.
namespace erp_module {

inline constexpr const char* kErpDashboardRouteName = "DashboardRoute";
inline constexpr const char* kErpMenuRouteName = "MenuRoute";
inline constexpr const char* kErpMoreEditRouteName = "MoreEditRoute";

// The ERP modules of the more menu.
enum class ErpMenuItem {
    sales,
    product,
    customer,
    transferStock,
    deliveries,
    invoices,
    receivePayment,
    otherStockIn,
    otherStockOut
};

// What a dashboard tab or more-menu item opens: its route object and its route name as text.
struct ErpMenuRoute {
    std::function<core_module::PageRouteInfo()> route;
    QString routeName;
};

// None for an item whose page has not come yet.
std::optional<ErpMenuRoute> erpMenuRoute(ErpMenuItem item);

// The page builders of the ERP routes whose pages exist, by route name (root rows and the
// dashboard's own tab pages). A row without a builder is not declared.
using ErpRoutePages = std::map<QString, core_module::PageBuilder>;

// The module's own builders; each page adds its one line in erp_router_binding.cpp.
const ErpRoutePages& erpRoutePages();

}  // namespace erp_module
