/*
 * Builds the prepared-quantity note once, in the constructor, from textOf(), whose empty result is
 * also the signal to hide the whole widget.
 */
#include "pos_module/src/screen/refund/view/mto_refund_prepared_quantity_text.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QVBoxLayout>

namespace pos_module {

QString MtoRefundPreparedQuantityText::textOf(const data_module::OrderDetailInfoList& line) {
    // Tests for presence, not size: a prepared quantity of 0 on a made-to-order line still gives a
    // note.
    if (line.productionMethod != "MADE_TO_ORDER" || !line.preparedQuantity) return {};
    return pos_module::PosTexts::current().prepared() + QStringLiteral(": ") +
           line.preparedQuantity->toString();
}

MtoRefundPreparedQuantityText::MtoRefundPreparedQuantityText(const data_module::OrderDetailInfoList& line,
                                                             Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), text_(textOf(line)) {
    setObjectName(QStringLiteral("MtoRefundPreparedQuantityText"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (text_.isEmpty()) {
        // Returns before a TextView is made; an explicitly hidden widget stays hidden when its
        // parent is shown and takes no room in a layout.
        hide();
        return;
    }
    auto* note = new core_module::TextView(
        text_, core_module::R::style().bodySmall.withColor(core_module::R::color().text2), this);
    note->setMaxLines(2);
    note->setAlignment(alignment);
    column->addWidget(note);
}

}  // namespace pos_module
