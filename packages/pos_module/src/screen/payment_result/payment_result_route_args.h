/*
 * Declares the arguments and the factory for the payment result route; the shared data source
 * travels inside the arguments.
 */
#pragma once

#include "core_module/src/router/route_args.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"

#include <QString>

#include <memory>
#include <utility>

namespace pos_module {

// The arguments of "PaymentResultRoute": the paid sale or the saved refund.
struct PaymentResultRouteArgs : core_module::NamedRouteArgs<"PaymentResultRouteArgs", false> {
    // Explicit, so a bare data source pointer is never silently turned into route arguments.
    explicit PaymentResultRouteArgs(std::shared_ptr<PaymentDataSource> result) : source(std::move(result)) {}
    // May be null; toString() then writes "null" for both values.
    std::shared_ptr<PaymentDataSource> source;
    QString toString() const override;
};

inline constexpr const char* kPaymentResultRouteName = "PaymentResultRoute";

core_module::PageRouteInfo paymentResultRoute(std::shared_ptr<PaymentDataSource> source);

}  // namespace pos_module
