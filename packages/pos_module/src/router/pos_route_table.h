#pragma once

#include "core_module/src/router/app_router.h"

#include <array>
#include <span>

namespace pos_module {

// One row of the POS route table: the route name, its explicit path (null: derived from the
// name) and its kind. The order is the binding's declaration order.
struct PosRouteRow {
    const char* name;
    const char* path = nullptr;
    core_module::RouteKind kind = core_module::RouteKind::page;
};

// A tab of the POS dashboard: the tab shell's name and path, its root page (empty path) and the
// routes pushed inside the tab.
struct PosTabRow {
    const char* shell;
    const char* path;
    const char* rootRoute;
    std::span<const char* const> pushedInside;
    bool initial = false;
};

// The 49 root declarations of the POS module, in order.
std::span<const PosRouteRow> posRootRoutes();
// The dashboard's seven tabs, in order; "cashier" is the initial one.
std::span<const PosTabRow> posDashboardTabs();

inline constexpr const char* kPosDashboardRouteName = "PosDashboardRoute";

}  // namespace pos_module
