#include "pos_module/src/screen/refund/pay/refund_pay_route_args.h"

#include <utility>

namespace pos_module {

QString RefundPayRouteArgs::toString() const {
    // the parameter has no text form of its own; the log only needs to see which page was opened
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"param", QStringLiteral("Instance of 'RefundPaymentParameter'")}});
}

core_module::PageRouteInfo refundPayRoute(data_module::RefundPaymentParameter param) {
    RefundPayRouteArgs args;
    args.param = std::move(param);
    return core_module::argsRoute(kRefundPayRouteName, std::move(args));
}

}  // namespace pos_module
