#pragma once

#include "core_module/src/router/app_router.h"
#include "erp_module/src/route/erp_frame_routes.h"

#include <QString>

#include <vector>

namespace erp_module {

// The ERP module's routes, in the table's order, in front of the bindings applied before it.
// "/erp" carries the dashboard's tab routes; the tabs other than home and menu reuse the root
// builders of the same names.
class ERPRouterBinding : public core_module::RouterBindingBase {
public:
    // `pages` adds to or replaces the module's builders (stand-in pages in tests).
    explicit ERPRouterBinding(ErpRoutePages pages = {});

    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override;
    // The ERP declarations alone.
    std::vector<core_module::RouteDeclaration> declarations() const;

private:
    core_module::RouteDeclaration dashboardTabs(core_module::RouteDeclaration dashboard) const;
    const core_module::PageBuilder* builderOf(const QString& name) const;

    ErpRoutePages pages_;
};

}  // namespace erp_module
