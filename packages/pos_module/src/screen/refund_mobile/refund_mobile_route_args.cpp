#include "pos_module/src/screen/refund_mobile/refund_mobile_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString PosRefundDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)}, {"id", posRouteArgsValue(id)}});
}

}  // namespace pos_module
