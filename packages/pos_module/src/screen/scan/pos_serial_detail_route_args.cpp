/*
 * Prints the route arguments by name; an empty serial list is still passed as a present value, not
 * as a missing one.
 */
#include "pos_module/src/screen/scan/pos_serial_detail_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

QString PosSerialDetailRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"serial", core_module::routeArgsValue(std::optional<QStringList>(serial))},
                     {"key", core_module::routeArgsValue(key)}});
}

}  // namespace pos_module
