/*
 * Looks up the application's navigator and pushes the route on it; the call ends silently when
 * there is no navigator or an AppRouter holds no declaration under the route's name.
 */
#include "erp_module/src/ui/erp_route_push.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"

namespace erp_module {

void erpPushDeclared(core_module::PageRouteInfo route) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto* router = dynamic_cast<core_module::AppRouter*>(&navigator->router());
    if (router && !router->declarationOf(route.routeName())) return;
    auto pushed = navigator->push(std::move(route));
    (void)pushed;
}

}  // namespace erp_module
