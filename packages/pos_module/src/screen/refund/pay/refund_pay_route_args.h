#pragma once

#include "core_module/src/router/route_args.h"
#include "data_module/src/domain/aggregate/refund_payment_parameter.h"

#include <QString>

#include <optional>
#include <utility>

namespace pos_module {

// The arguments of "RefundPayRoute": the refund to pay out.
struct RefundPayRouteArgs : core_module::NamedRouteArgs<"RefundPayRouteArgs", false> {
    data_module::RefundPaymentParameter param;
    // "RefundPayRouteArgs{key: null, param: Instance of 'RefundPaymentParameter'}"
    QString toString() const override;
};

inline constexpr const char* kRefundPayRouteName = "RefundPayRoute";

// A typed route object for "RefundPayRoute": the refund to pay out.
core_module::PageRouteInfo refundPayRoute(data_module::RefundPaymentParameter param);

}  // namespace pos_module
