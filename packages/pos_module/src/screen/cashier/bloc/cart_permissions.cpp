/*
 * Translates the user service's cashier permissions into cart permissions; without that service
 * the empty result keeps its defaults, so all three are refused.
 */
#include "pos_module/src/screen/cashier/bloc/cart_permissions.h"

#include "core_base/src/di/di.h"
#include "service_module/src/user/user_open_service.h"

namespace pos_module {

CartPermissions cartPermissions() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    if (!users) return {};
    const auto permission = users->permission();
    return {.changePrice = permission.posCashierChangePrice,
            .salesPerson = permission.posCashierSalePerson,
            .orderDate = permission.posCashierOrderdate};
}

}  // namespace pos_module
