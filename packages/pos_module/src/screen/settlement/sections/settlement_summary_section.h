#pragma once

#include "data_module/src/domain/value_object/payment_result.h"
#include "service_module/src/pos/open_store_payment.h"

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// "Payment Summary" of the mobile settlement: each payment line with its delete button (an online
// line with its dialling code and customer number), the total paid and the remaining or change.
// Nothing without lines.
class SettlementSummarySection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<std::pair<service_module::OpenStorePayment, std::string>> payments;
        std::function<void(const service_module::OpenStorePayment&)> onDelete;
        std::string totalPayAmount = "0";
        data_module::PaymentResult paymentResult;
    };

    explicit SettlementSummarySection(Params params, QWidget* parent = nullptr);

    // One per line, in order.
    const std::vector<zu_devora_zar::SingleGestureDetector*>& deleteButtons() const { return deletes_; }
    // Every text shown, top to bottom.
    QStringList texts() const;

private:
    std::vector<zu_devora_zar::SingleGestureDetector*> deletes_;
};

}  // namespace pos_module
