#pragma once

#include "core_module/src/router/pages_router_binding.h"
#include "pos_module/src/screen/pos_route.h"

#include <vector>

namespace pos_module {

// The POS module's routes, in the table's order, in front of the bindings applied before it.
// Only rows whose page exists are declared; "/posDashboard" carries the dashboard's tab tree.
class POSRouterBinding : public core_module::PagesRouterBinding {
public:
    // `pages` adds to or replaces the module's builders (stand-in pages in tests).
    explicit POSRouterBinding(PosRoutePages pages = {});

    // The POS declarations alone.
    std::vector<core_module::RouteDeclaration> declarations() const override;

private:
    core_module::RouteDeclaration dashboardTabs(core_module::RouteDeclaration dashboard) const;
};

}  // namespace pos_module
