#include "pos_module/src/screen/refund_edit/refund_edit_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString PosRefundEditRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)},
                                         {"id", id},
                                         {"goodsQtyMap", posRouteArgsValue(goodsQtyMap)},
                                         {"serverTime", posRouteArgsValue(serverTime)}});
}

}  // namespace pos_module
