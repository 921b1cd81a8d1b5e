#pragma once

#include "core_module/src/router/route.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"

#include <QString>

#include <memory>
#include <utility>

namespace pos_module {

// The arguments of "PaymentResultRoute": the paid sale or the saved refund.
class PaymentResultRouteArgs : public core_module::RouteArgs {
public:
    static constexpr const char* kClassName = "PaymentResultRouteArgs";

    explicit PaymentResultRouteArgs(std::shared_ptr<PaymentDataSource> source) : source_(std::move(source)) {}

    const std::shared_ptr<PaymentDataSource>& source() const { return source_; }
    QString className() const override { return kClassName; }
    QString toString() const override;

private:
    std::shared_ptr<PaymentDataSource> source_;
};

inline constexpr const char* kPaymentResultRouteName = "PaymentResultRoute";

core_module::PageRouteInfo paymentResultRoute(std::shared_ptr<PaymentDataSource> source);

}  // namespace pos_module
