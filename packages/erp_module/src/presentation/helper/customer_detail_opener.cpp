/*
 * Opens the customer detail page through the registered navigator, handing over the id in the
 * route's arguments; the result of the push is dropped, so callers learn nothing about how the
 * page ended.
 */
#include "erp_module/src/presentation/helper/customer_detail_opener.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "erp_module/src/router/erp_route_args.h"
#include "erp_module/src/router/erp_route_table.h"

namespace erp_module {

void openCustomerDetail(std::optional<int64_t> customerId) {
    if (!customerId) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    CustomerDetailRouteArgs args;
    args.id = *customerId;
    auto pushed = navigator->push(erpRoute(kCustomerDetailRouteName, args));
    (void)pushed;
}

}  // namespace erp_module
