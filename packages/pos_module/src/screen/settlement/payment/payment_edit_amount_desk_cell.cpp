#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"

#include "pos_module/src/screen/settlement/payment/payment_amount_field.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QPainter>

namespace pos_module {

using core_module::R;

PaymentEditAmountDeskCell::PaymentEditAmountDeskCell(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(8);
    row->addWidget(new core_module::TextView(params_.payment.name, R::style().bodyMedium, this), 1);
    field_ = new PaymentAmountField({.amount = params_.amount,
                                     .method = params_.payment.name,
                                     .isSelected = params_.isSelected,
                                     .onFocus =
                                         [this] {
                                             if (params_.onSelect) params_.onSelect(params_.payment);
                                         },
                                     .onChanged =
                                         [this](const QString& text) {
                                             if (params_.onAmountChanged)
                                                 params_.onAmountChanged({params_.payment, text});
                                         }},
                                    this);
    row->addWidget(field_);
    close_ = new core_module::AppCloseButton(
        [this] {
            if (params_.onClose) params_.onClose(params_.payment);
        },
        R::color().text3, this);
    // one per payment line: named with its method
    close_->setAccessibleName(pos_module::PosTexts::current().delete_() + QLatin1Char(' ') +
                              params_.payment.name);
    row->addWidget(close_);
}

void PaymentEditAmountDeskCell::update(Params params) {
    params_ = std::move(params);
    field_->update({.amount = params_.amount,
                    .isSelected = params_.isSelected,
                    .onFocus =
                        [this] {
                            if (params_.onSelect) params_.onSelect(params_.payment);
                        },
                    .onChanged =
                        [this](const QString& text) {
                            if (params_.onAmountChanged) params_.onAmountChanged({params_.payment, text});
                        }});
}

QLineEdit* PaymentEditAmountDeskCell::textController() const {
    return field_->textController();
}

void PaymentEditAmountDeskCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(R::color().moduleGray, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

}  // namespace pos_module
