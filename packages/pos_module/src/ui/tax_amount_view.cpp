#include "pos_module/src/ui/tax_amount_view.h"

#include "core_module/src/ui/common/box_layouts.h"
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

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

using core_module::R;
using core_module::TextView;

TaxAmountView::TaxAmountView(const std::vector<data_module::SkuItem>& lines, QWidget* parent)
    : QWidget(parent) {
    setMaximumWidth(kMaxWidth);
    auto* column = core_module::columnLayout(this, {12, 4, 12, 10}, 4);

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
    core_module::columnLayout(rowsBox_, {}, 0);
    rowsBox_->setVisible(expanded_);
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
    QStringList labels;
    QStringList amounts;
    core_module::CalculatorCore total("0", 9);
    for (const auto& row : rows) {
        labels << taxSummaryLabel(row);
        amounts << core_module::formatCurrency(std::string_view(row.taxAmount.text()));
        total.add(row.taxAmount.text());
    }
    totalTax_ = total.raw();
    totalAmount_->setText(totalText());
    // a new line of a tax already listed changes no row: nothing of the box is laid out again
    if (labels != labels_ || amounts != amounts_) {
        labels_ = std::move(labels);
        amounts_ = std::move(amounts);
        renderRows();
    }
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

// Rows past the taxes shown are hidden, not deleted: a cart emptied and filled again reuses them.
void TaxAmountView::renderRows() {
    const auto shown = std::size_t(labels_.size());
    while (rows_.size() < shown) rows_.push_back(makeRow());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool used = i < shown;
        if (used) {
            rows_[i].label->setText(labels_[qsizetype(i)]);
            rows_[i].amount->setText(amounts_[qsizetype(i)]);
        }
        rows_[i].box->setVisible(used);
    }
    rowsBox_->setFixedHeight(int(shown) * kRowHeight);
}

TaxAmountView::Row TaxAmountView::makeRow() {
    const auto grey = R::color().text2;
    auto* row = new QWidget(rowsBox_);
    row->setFixedHeight(kRowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new TextView({}, R::style().bodySmall.withColor(grey), row);
    label->setMaxLines(1);
    auto* amount = new TextView({}, R::style().bodySmall.withColor(grey).bold(), row);
    amount->setMaxLines(1);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(label, 2);
    line->addWidget(amount, 1);
    rowsBox_->layout()->addWidget(row);
    return {row, label, amount};
}

void TaxAmountView::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, R::color().grey10, R::radius().radius8);
}

TaxAmountPlace::TaxAmountPlace(TaxAmountView* view, QWidget* parent) : QWidget(parent), view_(view) {
    view_->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    room_ = roomAt(TaxAmountView::kMaxWidth);
}

// The box's height at `width`, shown or not.
int TaxAmountPlace::roomAt(int width) const {
    const int boxWidth = std::min(width, TaxAmountView::kMaxWidth);
    const QLayout* column = view_->layout();
    return column->hasHeightForWidth() ? column->totalHeightForWidth(boxWidth)
                                       : column->totalSizeHint().height();
}

QSize TaxAmountPlace::sizeHint() const {
    return {std::min(view_->sizeHint().width(), TaxAmountView::kMaxWidth), room_};
}

QSize TaxAmountPlace::minimumSizeHint() const {
    return {0, room_};
}

// The box's layout asks for a new size (expanded, collapsed, a text of another height).
void TaxAmountPlace::follow() {
    const int room = roomAt(width());
    view_->setGeometry(0, 0, std::min(width(), TaxAmountView::kMaxWidth), room);
    if (room == room_) return;
    room_ = room;
    updateGeometry();
}

bool TaxAmountPlace::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) follow();
    return QWidget::event(event);
}

void TaxAmountPlace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    follow();
}

}  // namespace pos_module
