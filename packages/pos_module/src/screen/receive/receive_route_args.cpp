/*
 * Renders the arguments of the two goods-receipt routes as text, each under its own class name
 * with its key and id.
 */
#include "pos_module/src/screen/receive/receive_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString ReceiptEditRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)}, {"id", posRouteArgsValue(id)}});
}

QString ReceiptDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)}, {"id", posRouteArgsValue(id)}});
}

}  // namespace pos_module
