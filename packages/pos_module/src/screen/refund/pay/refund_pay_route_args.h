#pragma once

#include "core_module/src/router/route.h"
#include "data_module/src/domain/aggregate/refund_payment_parameter.h"

#include <QString>

#include <optional>
#include <utility>

namespace pos_module {

// The arguments of "RefundPayRoute": the refund to pay out.
class RefundPayRouteArgs : public core_module::RouteArgs {
public:
    static constexpr const char* kClassName = "RefundPayRouteArgs";

    explicit RefundPayRouteArgs(data_module::RefundPaymentParameter param,
                                std::optional<QString> key = std::nullopt)
        : key_(std::move(key)), param_(std::move(param)) {}

    const std::optional<QString>& key() const { return key_; }
    const data_module::RefundPaymentParameter& param() const { return param_; }

    QString className() const override { return kClassName; }
    // "RefundPayRouteArgs{key: null, param: Instance of 'RefundPaymentParameter'}"
    QString toString() const override;

private:
    std::optional<QString> key_;
    data_module::RefundPaymentParameter param_;
};

inline constexpr const char* kRefundPayRouteName = "RefundPayRoute";

// A typed route object for "RefundPayRoute".
core_module::PageRouteInfo refundPayRoute(RefundPayRouteArgs args);

}  // namespace pos_module
