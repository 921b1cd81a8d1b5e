#include "pos_module/src/screen/order_verification/order_verification_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString OrderVerificationRouteArgs::toString() const {
    return posRouteArgsText(
        kClassName, {{"key", posRouteArgsValue(key)}, {"showAllStatus", posRouteArgsValue(showAllStatus)}});
}

QString OrderVerificationDetailRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"id", posRouteArgsValue(id)},
                                         {"canEditor", posRouteArgsValue(canEditor)},
                                         {"key", posRouteArgsValue(key)}});
}

}  // namespace pos_module
