#pragma once

#include "service_module/src/pos/open_store_payment.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace pos_module {

class PaymentAmountField;

// One chosen payment with its editable amount and a close button. Used by the settlement, the
// refund payment and the member balance payment; the owner updates it with each new amount.
class PaymentEditAmountDeskCell : public QWidget {
    Q_OBJECT
public:
    using PaymentCallback = std::function<void(const service_module::OpenStorePayment&)>;
    using AmountCallback = std::function<void(const std::pair<service_module::OpenStorePayment, QString>&)>;
    struct Params {
        service_module::OpenStorePayment payment;
        QString amount;
        bool isSelected = false;
        PaymentCallback onSelect;
        PaymentCallback onClose;
        AmountCallback onAmountChanged;
    };

    explicit PaymentEditAmountDeskCell(Params params, QWidget* parent = nullptr);
    void update(Params params);

    QLineEdit* textController() const;
    PaymentAmountField* amountField() const { return field_; }
    QWidget* closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Params params_;
    PaymentAmountField* field_;
    QWidget* close_;
};

}  // namespace pos_module
