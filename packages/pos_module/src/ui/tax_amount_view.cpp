#include "pos_module/src/ui/tax_amount_view.h"

#include "pos_module/src/ui/cell/rounded_fill.h"
#include "pos_module/src/ui/tax_summary_rows.h"
#include "pos_module/src/ui/turning_arrow.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

TaxAmountView::TaxAmountView(const std::vector<data_module::SkuItem>& lines, QWidget* parent)
    : QWidget(parent) {
    setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 12, 10);
    column->setSpacing(4);

    auto* arrow =
        new TurningArrow(QStringLiteral("images/arrow_down.svg"), 16, 0.5, kTurnMs, R::color().text2);
    auto* tapArea = new zu_devora_zar::SingleGestureDetector(this);
    tapArea->setChild(arrow);
    tapArea->setAccessibleName(pos_module::PosTexts::current().total_tax_amount());
    tapArea->setOnTap([this] { toggle(); });
    arrow_ = tapArea;
    // drawn at the arrow's size, tapped on a finger's
    column->addWidget(new core_module::TouchTargetSlot(tapArea), 0, Qt::AlignHCenter);
    turningArrow_ = arrow;

    rowsBox_ = new QWidget(this);
    auto* rows = new QVBoxLayout(rowsBox_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    column->addWidget(rowsBox_);

    auto* total = new QHBoxLayout;
    total->addWidget(
        new TextView(pos_module::PosTexts::current().total_tax_amount(), R::style().bodyMedium, this), 1);
    totalAmount_ = new TextView({}, R::style().bodyMedium.bold(), this);
    total->addWidget(totalAmount_);
    column->addLayout(total);
    update(lines);
}

void TaxAmountView::update(const std::vector<data_module::SkuItem>& lines) {
    const auto rows = taxSummaryRows(lines, "0");
    labels_.clear();
    amounts_.clear();
    core_module::CalculatorCore total("0", 9);
    for (const auto& row : rows) {
        labels_ << taxSummaryLabel(row);
        amounts_ << core_module::formatCurrency(std::string_view(row.taxAmount.text()));
        total.add(row.taxAmount.text());
    }
    totalTax_ = total.raw();
    totalAmount_->setText(totalText());
    rebuildRows();
    setVisible(!rows.empty());
}

QString TaxAmountView::totalText() const {
    return core_module::formatCurrency(std::string_view(totalTax_));
}

void TaxAmountView::toggle() {
    expanded_ = !expanded_;
    turningArrow_->turnTo(arrowTurnTarget());
    rowsBox_->setVisible(expanded_);
}

void TaxAmountView::rebuildRows() {
    for (auto* old : rowsBox_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete old;
    const auto grey = R::color().text2;
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        auto* row = new QWidget(rowsBox_);
        row->setFixedHeight(kRowHeight);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = new TextView(labels_[i], R::style().bodySmall.withColor(grey), row);
        label->setMaxLines(1);
        auto* amount = new TextView(amounts_[i], R::style().bodySmall.withColor(grey).bold(), row);
        amount->setMaxLines(1);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(label, 2);
        line->addWidget(amount, 1);
        rowsBox_->layout()->addWidget(row);
    }
    rowsBox_->setFixedHeight(int(labels_.size()) * kRowHeight);
    rowsBox_->setVisible(expanded_);
}

void TaxAmountView::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, R::color().grey10, R::radius().radius8);
}

}  // namespace pos_module
