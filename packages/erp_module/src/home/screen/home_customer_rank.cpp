/*
 * Shows the customer ranking as rows of names and bars, with the amount in a bubble while a row is
 * pressed. HomeCustomerRank::render builds a fresh card from the state each time; the helper
 * functions supply each row's colour, amount text and filled share. Rows paint their own bar, but
 * their bubble belongs to the window, so each row has to hide and delete it itself.
 */
#include "erp_module/src/home/screen/home_customer_rank.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/home/bloc/home_state.h"
#include "erp_module/src/home/screen/home_card.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace erp_module {

namespace {

constexpr QRgb kHomeRankColors[] = {0xFF008F1Au, 0xFFFDB022u, 0xFFFFCC00u, 0xFF007AFFu, 0xFF873EB4u};
constexpr int kRankBubbleWidth = 120;
constexpr int kRankBubbleHeight = 40;
constexpr int kRankBarHeight = 8;

std::string homeRankAmount(const CustomerSaleRankEntity& row) {
    // The shortest text that reads back as the same number: 0.1 stays "0.1" and brings no binary
    // tail into the decimal arithmetic. An absent amount becomes "0".
    return QString::number(row.orderAmt.value_or(0.0), 'g', QLocale::FloatingPointShortest).toStdString();
}

}  // namespace

QColor homeRankColor(int position) {
    // The colours start over after the fifth row: position 7 takes entry 2.
    return QColor::fromRgba(kHomeRankColors[position % std::size(kHomeRankColors)]);
}

double homeRankRatio(const CustomerSaleRankEntity& row, const CustomerSaleRankEntity& first) {
    const core_module::CalculatorCore top(homeRankAmount(first), 18);
    // Leaves before the division when the first amount is zero, and also when it is negative.
    if (top <= core_module::CalculatorCore("0", 18)) return 0;
    const auto quotient =
        core_module::CalculatorCore(homeRankAmount(row), 18).divide(homeRankAmount(first)).raw();
    // The bar shows the share as the currency shows money: to its decimal digits.
    const auto rounded = core_module::roundDecimalText(quotient);
    // Nothing here requires the first row to be the largest: 250 over 200 gives 1.25 and is held
    // at 1, and a negative amount is held at 0.
    return std::clamp(QString::fromStdString(rounded).toDouble(), 0.0, 1.0);
}

QString homeRankAmountText(const CustomerSaleRankEntity& row) {
    return core_module::MoneyFormatter::format(std::string_view(homeRankAmount(row)), {.digitsFlag = false});
}

qreal homeRankBubbleLeft(qreal x, qreal width) {
    qreal left = std::max<qreal>(x - kRankBubbleWidth / 2.0, 8);
    // In a row 300 wide a press at 280 first gives 220; 220 + 120 passes 292, so the bubble starts
    // at 172. In a row 130 wide the result is 2, less than the left margin of 8.
    if (left + kRankBubbleWidth > width - 8) left = width - kRankBubbleWidth - 8;
    return left;
}

HomeCustomerRankItem::HomeCustomerRankItem(const QString& name, const QColor& color,
                                           const QString& amountText, double ratio, QWidget* parent)
    : QWidget(parent), color_(color), amountText_(amountText), ratio_(ratio) {
    setObjectName(QStringLiteral("homeRankItem"));
    setAccessibleName(name);
    setAccessibleDescription(amountText);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* label = new core_module::TextView(
        name, core_module::R::style().bodySmall.withColor(core_module::R::color().text2));
    // Presses on the name go through to the row, which handles them itself.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label);
    // Keeps the bottom strip free for the bar, which paintEvent draws there without a widget of
    // its own.
    column->addSpacing(kRankBarHeight);
}

HomeCustomerRankItem::~HomeCustomerRankItem() {
    // The pointer is already null if the window deleted the bubble first.
    if (bubble_) bubble_->deleteLater();
}

QWidget* HomeCustomerRankItem::bubble() const {
    // After a release the bubble still exists for the next press, so being hidden has to count as
    // having none.
    return bubble_ && bubble_->isVisible() ? bubble_.data() : nullptr;
}

QRectF HomeCustomerRankItem::barRect() const {
    return QRectF(0, height() - kRankBarHeight, width(), kRankBarHeight);
}

void HomeCustomerRankItem::pressAt(QPointF point) {
    // Kept in the row's coordinates and mapped to the window below. A press at y 20 gives -28, so
    // the bubble lies above the row. The 120 by 40 used here only sets the position; the label
    // takes its real size from its text.
    bubbleAt_ = QPointF(homeRankBubbleLeft(point.x(), width()), point.y() - kRankBubbleHeight - 8);
    // over the rows around it: a child of the window, so no row clips it
    QWidget* host = window();
    // Made at the first press and used again after that; the amount is fixed at construction, so
    // its text stays right.
    if (!bubble_) {
        auto* label = new QLabel(amountText_, host);
        label->setObjectName(QStringLiteral("homeRankBubble"));
        label->setContentsMargins(16, 8, 16, 8);
        label->setStyleSheet(QStringLiteral("#homeRankBubble { background: white; border-radius: 6px; }"));
        core_module::dropShadow(*label, QColor(0, 0, 0, 40), QPointF(0, 2), 12);
        bubble_ = label;
    }
    bubble_->adjustSize();
    bubble_->move(mapTo(host, bubbleAt_.toPoint()));
    bubble_->show();
    bubble_->raise();
}

void HomeCustomerRankItem::release() {
    if (bubble_) bubble_->hide();
}

void HomeCustomerRankItem::mousePressEvent(QMouseEvent* event) {
    pressAt(event->position());
    event->accept();
}

void HomeCustomerRankItem::mouseReleaseEvent(QMouseEvent* event) {
    release();
    event->accept();
}

void HomeCustomerRankItem::hideEvent(QHideEvent* event) {
    release();  // a press cancelled by the row going away
    QWidget::hideEvent(event);
}

void HomeCustomerRankItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF bar = barRect();
    painter.setBrush(core_module::R::color().backgroundGray);
    painter.drawRoundedRect(bar, kRankBarHeight / 2.0, kRankBarHeight / 2.0);
    // The constructor takes any ratio, so the limits are applied here again: 0 or less leaves just
    // the grey track, more than 1 fills it.
    if (ratio_ <= 0) return;
    painter.setBrush(color_);
    painter.drawRoundedRect(QRectF(bar.topLeft(), QSizeF(bar.width() * std::min(ratio_, 1.0), bar.height())),
                            kRankBarHeight / 2.0, kRankBarHeight / 2.0);
}

HomeCustomerRank::HomeCustomerRank(std::function<void(int)> onDateChanged, QWidget* parent)
    : QWidget(parent), onDateChanged_(std::move(onDateChanged)), rows_(new QWidget) {
    setObjectName(QStringLiteral("homeCustomerRank"));
    // Installs itself as this widget's layout, which render relies on when it calls layout().
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void HomeCustomerRank::render(const HomeState& state) {
    if (card_) {
        // Deletion waits for the event loop, because a tap on the old card's date button may be
        // what led here. Until then the old card must be hidden, or it would take up room beside
        // the new one.
        card_->hide();
        card_->deleteLater();
    }
    rows_ = new QWidget;
    auto* column = new QVBoxLayout(rows_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const auto& ranks = state.customerSaleRanks;
    if (ranks.empty()) {
        auto* empty =
            new core_module::ListEmptyView({.text = erp_module::ErpTexts().empty_data(), .gap = 10});
        column->addSpacing(10);
        column->addWidget(empty, 0, Qt::AlignHCenter);
        column->addSpacing(10);
    }
    // Rows keep the order of the state, and each is measured against the first; nothing is sorted
    // here.
    for (int index = 0; index < static_cast<int>(ranks.size()); ++index)
        column->addWidget(new HomeCustomerRankItem(QString::fromStdString(ranks[index].name),
                                                   homeRankColor(index), homeRankAmountText(ranks[index]),
                                                   homeRankRatio(ranks[index], ranks.front())));
    // Pointers taken from dateButton() or items() hold only until the next render, which replaces
    // both.
    dateButton_ = new HomeDateButton(erp_module::ErpTexts().customer_sales_ranking(),
                                     state.customerSaleRanksDate, onDateChanged_);
    card_ = new HomeCard(erp_module::ErpTexts().customer_sales_ranking(), dateButton_, rows_);
    layout()->addWidget(card_);
}

std::vector<HomeCustomerRankItem*> HomeCustomerRank::items() const {
    if (!rows_) return {};
    // Searching the current rows, not the whole widget, leaves out the rows of an old card still
    // waiting for deletion.
    const auto found = rows_->findChildren<HomeCustomerRankItem*>();
    return {found.begin(), found.end()};
}

}  // namespace erp_module
