#include "pos_module/src/screen/scan/pos_serial_detail_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString PosSerialDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"serial", posRouteArgsValue(std::optional<QStringList>(serial))},
                                         {"key", posRouteArgsValue(key)}});
}

}  // namespace pos_module
