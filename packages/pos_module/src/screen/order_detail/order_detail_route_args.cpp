#include "pos_module/src/screen/order_detail/order_detail_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString PosOrderDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"id", id}, {"key", posRouteArgsValue(key)}});
}

}  // namespace pos_module
