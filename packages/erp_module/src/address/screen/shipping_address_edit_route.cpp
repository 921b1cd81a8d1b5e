/*
 * Turns the route arguments into text: a present address becomes compact JSON and an absent one
 * the word null, while the flag is written out as true or false.
 */
#include "erp_module/src/address/screen/shipping_address_edit_route.h"

#include <nlohmann/json.hpp>

namespace erp_module {

QString ShippingAddressEditRouteArgs::toString() const {
    const QString address = data ? QString::fromStdString(data->toJson().dump()) : QStringLiteral("null");
    return core_module::routeArgsText(
        kClassName, {{"customerId", QString::number(customerId)},
                     {"data", address},
                     {"isDefault", isDefault ? QStringLiteral("true") : QStringLiteral("false")},
                     {"key", core_module::routeArgsValue(key)}});
}

}  // namespace erp_module
