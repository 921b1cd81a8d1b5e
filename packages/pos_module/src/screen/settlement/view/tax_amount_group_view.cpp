/*
 * Draws a fixed-width card that lists one line per tax with its amount. The constructor does all
 * the work: taxSummaryRows() computes the figures from the sale lines and the order discount, and
 * each result becomes a stored text pair and a row of two labels. With no tax rows, only the title
 * and the divider remain.
 */
#include "pos_module/src/screen/settlement/view/tax_amount_group_view.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "pos_module/src/ui/tax_summary_rows.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

TaxAmountGroupView::TaxAmountGroupView(const std::vector<data_module::SkuItem>& lines,
                                       const std::string& orderDiscountAmount, QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(kWidth);
    auto* column = core_module::columnLayout(this, {12, 12, 12, 12}, 6);
    column->addWidget(
        new TextView(pos_module::PosTexts::current().tax_summary(), R::style().titleSmall, this));
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1").arg(R::color().moduleGray.name()));
    column->addWidget(divider);
    for (const auto& row : taxSummaryRows(lines, orderDiscountAmount)) {
        // Both lists grow together, so the same index in rowLabels() and rowAmounts() belongs to
        // the same tax. The widgets below take their text from back(), which keeps the accessors
        // equal to the screen.
        labels_ << taxSummaryLabel(row);
        amounts_ << core_module::formatCurrency(std::string_view(row.taxAmount.text()));
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        auto* label = new TextView(labels_.back(), R::style().bodySmall.withColor(R::color().text2), this);
        // The card cannot grow wider, so the label is held to one line and takes the width left
        // beside the amount.
        label->setMaxLines(1);
        line->addWidget(label, 1);
        line->addWidget(new TextView(amounts_.back(), R::style().bodySmall, this));
        column->addLayout(line);
    }
}

void TaxAmountGroupView::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, Qt::white, R::radius().radius8);
}

}  // namespace pos_module
