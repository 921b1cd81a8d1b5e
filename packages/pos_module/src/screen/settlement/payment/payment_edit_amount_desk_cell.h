#pragma once

#include "pos_module/src/screen/settlement/payment/payment_line.h"
#include "pos_module/src/ui/painted_box.h"

class QLineEdit;

namespace pos_module {

class PaymentAmountField;

// One chosen payment with its editable amount and a close button. Used by the settlement, the
// refund payment and the member balance payment; the owner updates it with each new amount.
class PaymentEditAmountDeskCell : public PaintedBox {
    Q_OBJECT
public:
    using Params = PaymentLine;

    explicit PaymentEditAmountDeskCell(Params params, QWidget* parent = nullptr);
    void update(Params params);

    QLineEdit* textController() const;
    PaymentAmountField* amountField() const { return field_; }
    QWidget* closeButton() const { return close_; }

private:
    Params params_;
    PaymentAmountField* field_;
    QWidget* close_;
};

}  // namespace pos_module
