#pragma once

#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/pos_route.h"

#include <vector>

namespace pos_module {

// The POS module's routes, in the table's order, in front of the bindings applied before it.
// Only rows whose page exists are declared; "/posDashboard" carries the dashboard's tab tree.
class POSRouterBinding : public core_module::RouterBindingBase {
public:
    // `pages` adds to or replaces the module's builders (stand-in pages in tests).
    explicit POSRouterBinding(PosRoutePages pages = {});

    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override;
    // The POS declarations alone.
    std::vector<core_module::RouteDeclaration> declarations() const;

private:
    core_module::RouteDeclaration dashboardTabs(core_module::RouteDeclaration dashboard) const;
    const core_module::PageBuilder* builderOf(const QString& name) const;

    PosRoutePages pages_;
};

}  // namespace pos_module
