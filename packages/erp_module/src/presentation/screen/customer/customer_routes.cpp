/*
 * Builds the customer detail route from an id and pushes it through the navigator registered in
 * DI, so that callers need neither the route name nor the argument type.
 */
#include "erp_module/src/presentation/screen/customer/customer_routes.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "erp_module/src/router/erp_route_args.h"

namespace erp_module {

QString CustomerDetailRouteArgs::toString() const {
    // Both values go into one arg() call, so a "%1" inside the key is not substituted again.
    return QStringLiteral("CustomerDetailRouteArgs{id: %1, key: %2}")
        .arg(QString::number(id), key ? *key : QStringLiteral("null"));
}

core_module::PageRouteInfo customerDetailRoute(int64_t id) {
    CustomerDetailRouteArgs args;
    args.id = id;
    return erpRoute(kCustomerDetailRouteName, std::move(args));
}

void openCustomerDetail(std::optional<int64_t> id) {
    if (!id) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->push(customerDetailRoute(*id));
    (void)pushed;
}

}  // namespace erp_module
