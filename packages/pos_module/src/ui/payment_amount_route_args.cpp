#include "pos_module/src/ui/payment_amount_route_args.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"

namespace pos_module {

void pushPaymentAmountPage(core_module::PageRouteInfo route) {
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        auto pushing = navigator->push(std::move(route));
        (void)pushing;  // the page answers through its callback
    }
}

}  // namespace pos_module
