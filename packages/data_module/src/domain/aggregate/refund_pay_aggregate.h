#pragma once

#include "data_module/src/domain/aggregate/refund_payment_parameter.h"
#include "data_module/src/domain/value_object/payment_result.h"
#include "service_module/src/pos/open_store_payment.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data_module {

// The money of the payment step of a refund: what goes back for the returned lines, the member
// points given back and taken away, the refund payments by method and whether they cover the
// refund. A plain single-threaded object owned by the refund payment page's state holder; every
// payment change ends with recalculate(). Unreadable amounts count as 0, nothing fails.
class RefundPayAggregate {
public:
    using Payment = std::pair<service_module::OpenStorePayment, std::string>;

    explicit RefundPayAggregate(RefundPaymentParameter parameter);

    // paidAmount and paymentResult from the payments.
    void recalculate();
    // The store's refund methods; the sale's own payments are entered when the refund goes back
    // the way it was paid (isOriginalPayment).
    void setPayments(std::vector<service_module::OpenStorePayment> methods);
    // The earned points the refund takes back; called once the points rule says so.
    void initPoints();
    // The sale's payments without negative amounts, merged by payment type in order of first
    // appearance.
    std::vector<OrderDetailSettlementList> originalSettlements() const;

    // Replaces the amount of the same method in place or appends it; an online method (payment
    // type 1) that is appended removes every other online one.
    void upsertPayment(const service_module::OpenStorePayment& method, std::string_view amount);
    void removePayment(int64_t methodId);

    const std::vector<Payment>& payments() const { return payments_; }
    const std::vector<service_module::OpenStorePayment>& paymentMethods() const { return paymentMethods_; }
    const std::string& paidAmount() const { return paidAmount_; }
    const std::string& refundAmount() const { return refundAmount_; }
    const PaymentResult& paymentResult() const { return paymentResult_; }
    const RefundPaymentParameter& parameter() const { return parameter_; }
    bool isOriginalPayment() const { return isOriginalPayment_; }
    int64_t deductPoints() const { return deductPoints_; }
    int64_t returnPoints() const { return returnPoints_; }
    const std::string& returnPointsAmount() const { return returnPointsAmount_; }
    bool isFullRefund() const { return isFullRefund_; }

    // A credit sale still being paid: order type 3, unfinished, partially paid.
    bool isPartiallyPaidUnfinishedOrder() const;

private:
    std::string lineRefundAmount() const;
    int64_t returnedPoints() const;

    std::vector<Payment> payments_;
    std::vector<service_module::OpenStorePayment> paymentMethods_;
    std::string paidAmount_ = "0";
    std::string refundAmount_ = "0";
    PaymentResult paymentResult_ = PaymentEqual{};
    RefundPaymentParameter parameter_;
    bool isOriginalPayment_ = false;
    int64_t deductPoints_ = 0;
    int64_t returnPoints_ = 0;
    std::string returnPointsAmount_ = "0";
    bool isFullRefund_ = false;
};

}  // namespace data_module
