#pragma once

#include "core_module/src/router/route.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace erp_module {

// One root row of the ERP route table: the route name and its explicit path (null: derived from
// the name). The order is the binding's declaration order.
struct ErpRouteRow {
    const char* name;
    const char* path = nullptr;
};

// The 50 root declarations of the ERP module, in order.
std::span<const ErpRouteRow> erpRootRoutes();
// The tab routes of "/erp", in order: none initial, none with a path of its own.
std::span<const char* const> erpDashboardTabRoutes();

inline constexpr const char* kErpDashboardRouteName = "DashboardRoute";
inline constexpr const char* kGoodsManagerRouteName = "GoodsManagerRoute";
inline constexpr const char* kGoodsDetailRouteName = "GoodsDetailRoute";
inline constexpr const char* kGoodsCreateEditRouteName = "GoodsCreateEditRoute";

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

}  // namespace erp_module
