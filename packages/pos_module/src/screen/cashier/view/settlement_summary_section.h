#pragma once

#include "data_module/src/domain/value_object/payment_result.h"
#include "pos_module/src/screen/cell/open_store_payment.h"

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// The settlement values are the pricing domain's.
using data_module::PaymentChange;
using data_module::PaymentEqual;
using data_module::PaymentRemaining;
using data_module::PaymentResult;

// "Payment Summary" of the mobile settlement: each payment line with its delete button, then the
// total paid and what remains or is given back.
class SettlementSummarySection : public QWidget {
    Q_OBJECT
public:
    using PaymentLine = std::pair<OpenStorePayment, std::string>;
    struct Params {
        std::vector<PaymentLine> payments;
        std::function<void(const OpenStorePayment&)> onDelete;
        std::string totalPaid = "0";
        PaymentResult paymentResult;
    };

    explicit SettlementSummarySection(Params params, QWidget* parent = nullptr);

    std::vector<zu_devora_zar::SingleGestureDetector*> deleteButtons() const;
    // The texts of payment line i, and of the totals card.
    QStringList lineTexts(int line) const;
    QStringList totalTexts() const;

private:
    QWidget* paymentRow(const PaymentLine& line);
    QWidget* totalsCard();

    Params params_;
    std::vector<QWidget*> rows_;
    QWidget* totals_ = nullptr;
};

}  // namespace pos_module
