#pragma once

#include "core_module/src/router/pages_router_binding.h"
#include "erp_module/src/route/erp_frame_routes.h"

#include <vector>

namespace erp_module {

// The ERP module's routes, in the table's order, in front of the bindings applied before it.
// "/erp" carries the dashboard's tab routes; the tabs other than home and menu reuse the root
// builders of the same names.
class ERPRouterBinding : public core_module::PagesRouterBinding {
public:
    // `pages` adds to or replaces the module's builders (stand-in pages in tests).
    explicit ERPRouterBinding(ErpRoutePages pages = {});

    std::vector<core_module::RouteDeclaration> declarations() const override;

private:
    core_module::RouteDeclaration dashboardTabs(core_module::RouteDeclaration dashboard) const;
};

}  // namespace erp_module
