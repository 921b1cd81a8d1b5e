#pragma once

#include "service_module/src/pos/open_store_payment.h"

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pos_module {

// "Payment Summary" of the mobile refund payment: each payment line with a delete button, then the
// actual refund amount. Nothing without lines.
class PosPaymentSummarySection : public QWidget {
    Q_OBJECT
public:
    using PaymentLine = std::pair<service_module::OpenStorePayment, std::string>;
    struct Params {
        std::vector<PaymentLine> payments;
        std::function<void(const service_module::OpenStorePayment&)> onDelete;
        std::string actualRefundAmount = "0";
    };

    explicit PosPaymentSummarySection(Params params, QWidget* parent = nullptr);

    // The delete buttons, in line order.
    const std::vector<QWidget*>& deleteButtons() const { return deleteButtons_; }
    // "KSh12.5": the line amount with its decimals as entered.
    static QString lineAmountText(const std::string& amount);

private:
    std::vector<QWidget*> deleteButtons_;
};

}  // namespace pos_module
