/*
 * Builds the route for a payment source and gives its arguments a short text form.
 */
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"

namespace pos_module {

QString PaymentResultRouteArgs::toString() const {
    // Two-argument arg() fills both places in one pass, so a "%2" inside the first value stays as
    // it is.
    return QStringLiteral("PaymentResultRouteArgs{source: %1, amount: %2}")
        .arg(source ? QString::number(source->sourceType()) : QStringLiteral("null"),
             source ? QString::fromStdString(source->amount) : QStringLiteral("null"));
}

core_module::PageRouteInfo paymentResultRoute(std::shared_ptr<PaymentDataSource> source) {
    return core_module::argsRoute(kPaymentResultRouteName, PaymentResultRouteArgs(std::move(source)));
}

}  // namespace pos_module
