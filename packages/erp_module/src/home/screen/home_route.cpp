/*
 * Writes the home route's arguments as text, the flag spelled true or false beside the key.
 */
#include "erp_module/src/home/screen/home_route.h"

namespace erp_module {

QString HomeRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"noPermission", noPermission ? QStringLiteral("true") : QStringLiteral("false")},
                     {"key", core_module::routeArgsValue(key)}});
}

}  // namespace erp_module
