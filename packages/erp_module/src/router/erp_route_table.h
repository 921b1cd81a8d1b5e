#pragma once

#include "core_module/src/router/route.h"
#include "erp_module/src/route/erp_frame_routes.h"

#include <QString>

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

}  // namespace erp_module
