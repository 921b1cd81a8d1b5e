#include "pos_module/src/screen/refund/pay/refund_pay_route_args.h"

#include <memory>

namespace pos_module {

QString RefundPayRouteArgs::toString() const {
    // the parameter has no text form of its own; the log only needs to see which page was opened
    return QStringLiteral("RefundPayRouteArgs{key: %1, param: Instance of 'RefundPaymentParameter'}")
        .arg(key_ ? *key_ : QStringLiteral("null"));
}

core_module::PageRouteInfo refundPayRoute(RefundPayRouteArgs args) {
    return core_module::PageRouteInfo(QString::fromLatin1(kRefundPayRouteName),
                                      std::make_shared<const RefundPayRouteArgs>(std::move(args)));
}

}  // namespace pos_module
