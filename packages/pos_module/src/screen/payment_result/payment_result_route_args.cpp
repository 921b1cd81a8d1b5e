#include "pos_module/src/screen/payment_result/payment_result_route_args.h"

namespace pos_module {

QString PaymentResultRouteArgs::toString() const {
    return QStringLiteral("PaymentResultRouteArgs{source: %1, amount: %2}")
        .arg(source_ ? QString::number(source_->sourceType()) : QStringLiteral("null"),
             source_ ? QString::fromStdString(source_->amount) : QStringLiteral("null"));
}

core_module::PageRouteInfo paymentResultRoute(std::shared_ptr<PaymentDataSource> source) {
    return core_module::PageRouteInfo(QString::fromLatin1(kPaymentResultRouteName),
                                      std::make_shared<const PaymentResultRouteArgs>(std::move(source)));
}

}  // namespace pos_module
