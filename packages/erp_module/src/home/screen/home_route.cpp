#include "erp_module/src/home/screen/home_route.h"

namespace erp_module {

QString HomeRouteArgs::toString() const {
    return erpRouteArgsText(
        kClassName, {{"noPermission", noPermission ? QStringLiteral("true") : QStringLiteral("false")},
                     {"key", erpRouteArgsValue(key)}});
}

}  // namespace erp_module
