/*
 * Stacks a title over a formatted amount on a white card and keeps the amount's label, so that
 * amountText() returns the text that label holds.
 */
#include "pos_module/src/screen/refund/view/pos_payment_header.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"

#include <QPainter>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

PosPaymentHeader::PosPaymentHeader(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PosPaymentHeader"));
    auto* column = core_module::columnLayout(this, {16, 16, 16, 16}, 8);
    column->addWidget(new TextView(params.title, R::style().bodyLarge.withSize(18), this));
    auto* amount = new TextView(core_module::formatCurrency(std::string_view(params.amount)),
                                R::style().headlineMedium.bold().withColor(R::color().formTipYellow), this);
    amount->setObjectName(QStringLiteral("PosPaymentHeaderAmount"));
    amount_ = amount;
    column->addWidget(amount);
}

QString PosPaymentHeader::amountText() const {
    // The cast is unchecked and holds because the constructor, the only place that sets amount_,
    // stores a TextView there.
    return static_cast<TextView*>(amount_)->text();
}

void PosPaymentHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Paints the white ground itself, as a plain QWidget subclass draws none of its own by
    // default.
    p.fillRect(rect(), R::color().backgroundWhite);
}

}  // namespace pos_module
