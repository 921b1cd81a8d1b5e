#pragma once

#include "service_module/src/pos/open_store_payment.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace pos_module {

class PaymentCell;

// "Payment Options" of the mobile settlement: one card per store payment method with its
// sub-methods; nothing without methods. Online methods take no taps while offline.
class SettlementPaymentSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<service_module::OpenStorePayment> payments;
        bool connectedNetwork = true;
        // the method of the first online payment line
        std::optional<qint64> selectedId;
        std::function<void(const service_module::OpenStorePayment&)> onSelect;
    };

    explicit SettlementPaymentSection(Params params, QWidget* parent = nullptr);

    const std::vector<PaymentCell*>& cells() const { return cells_; }

private:
    std::vector<PaymentCell*> cells_;
};

}  // namespace pos_module
