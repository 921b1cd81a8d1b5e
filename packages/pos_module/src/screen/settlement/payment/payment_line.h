#pragma once

#include "pos_module/src/screen/settlement/payment/payment_amount_field.h"
#include "service_module/src/pos/open_store_payment.h"

#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace pos_module {

// One chosen payment of a desk payment area: the method, its amount, whether it is the current
// one, and what the owner hears of it.
struct PaymentLine {
    using PaymentCallback = std::function<void(const service_module::OpenStorePayment&)>;
    using AmountCallback = std::function<void(const std::pair<service_module::OpenStorePayment, QString>&)>;

    service_module::OpenStorePayment payment;
    QString amount;
    bool isSelected = false;
    PaymentCallback onSelect;
    PaymentCallback onClose;
    AmountCallback onAmountChanged;
};

// The close button of a payment line, named with its method: one stands on each line.
QWidget* paymentCloseButton(const QString& method, std::function<void()> onClose, QWidget* parent);

// The close button of a line with the fields of `PaymentLine`, telling `line`'s owner.
template <class Line>
QWidget* paymentLineCloseButton(const Line* line, QWidget* parent) {
    return paymentCloseButton(
        line->payment.name,
        [line] {
            if (line->onClose) line->onClose(line->payment);
        },
        parent);
}

// The amount field of a line with the fields of `PaymentLine`: its focus selects the line, a
// change reports the line's amount. `line` outlives the field (it is the cell's own params).
template <class Line>
PaymentAmountField::Params paymentLineAmountField(const Line* line) {
    return {.amount = line->amount,
            .method = line->payment.name,
            .isSelected = line->isSelected,
            .onFocus =
                [line] {
                    if (line->onSelect) line->onSelect(line->payment);
                },
            .onChanged =
                [line](const QString& text) {
                    if (line->onAmountChanged) line->onAmountChanged({line->payment, text});
                }};
}

}  // namespace pos_module
