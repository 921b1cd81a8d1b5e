/*
 * Lays out a payment's name, amount field and close button in one row. The field and the button
 * call back through a pointer to params_, so the owner's callbacks are looked up when an event
 * happens.
 */
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/screen/settlement/payment/payment_amount_field.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>

namespace pos_module {

using core_module::R;

PaymentEditAmountDeskCell::PaymentEditAmountDeskCell(Params params, QWidget* parent)
    : PaintedBox(Qt::white, R::color().moduleGray, 8, parent), params_(std::move(params)) {
    auto* row = core_module::rowLayout(this, {12, 8, 8, 8}, 8);
    row->addWidget(new core_module::TextView(params_.payment.name, R::style().bodyMedium, this), 1);
    field_ = new PaymentAmountField(paymentLineAmountField(&params_), this);
    row->addWidget(field_);
    close_ = paymentLineCloseButton(&params_, this);
    row->addWidget(close_);
}

void PaymentEditAmountDeskCell::update(Params params) {
    // The new params are moved into the same member, which keeps the address held by the callbacks
    // valid, and must be in place before the field's params are built from them.
    params_ = std::move(params);
    field_->update(paymentLineAmountField(&params_));
}

QLineEdit* PaymentEditAmountDeskCell::textController() const {
    return field_->textController();
}

}  // namespace pos_module
