/*
 * Turns the points figures of a payment result into text lines and lays them out as a card beside
 * or below a star icon. paymentPointsLines decides which lines exist and in what order, and the
 * constructor stores its result before any widget is built, so the shown views, lines() and the
 * accessible name all come from the same list. The card is a snapshot: a later change of the state
 * needs a new card.
 */
#include "pos_module/src/screen/payment_result/view/payment_points_card.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/payment_result/payment_result_state.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QBoxLayout>

namespace pos_module {

// A refund of 10 earned and 5 redeemed points with a balance of 100 gives three lines, starting
// with 10, 5 and the balance text; a sale with the same figures gives the "+10" line and the
// balance.
QStringList paymentPointsLines(const PaymentResultState& state, bool isRefund) {
    const auto s = pos_module::PosTexts::current();
    QStringList lines;
    if (!isRefund && state.earnedPoints > 0)
        lines << QString(s.add_points_earned())
                     .replace(QStringLiteral("%s"),
                              QStringLiteral("+") + QString::number(state.earnedPoints));
    if (isRefund && state.earnedPoints > 0)
        lines << QString::number(state.earnedPoints) + QLatin1Char(' ') + s.earned_points_refunded();
    // A missing deduction counts as 0 here, so the dereference below is reached only with a value
    // present.
    if (isRefund && state.pointDeductPoints.value_or(0) > 0)
        lines << QString::number(*state.pointDeductPoints) + QLatin1Char(' ') + s.redeemed_points_refunded();
    // Added without a condition, so the list is never empty; a known balance of 0 reads "0", not
    // "-".
    lines << QString(s.balance_points())
                 .replace(QStringLiteral("%s"),
                          state.balancePoints ? QString::number(*state.balancePoints) : QStringLiteral("-"));
    return lines;
}

PaymentPointsCard::PaymentPointsCard(const PaymentResultState& state, bool isRefund, bool centred,
                                     QWidget* parent)
    : QWidget(parent), lines_(paymentPointsLines(state, isRefund)) {
    auto* content = new QWidget;
    // Both branches are cast to the common base, because the conditional operator needs one type
    // for the two layouts.
    QBoxLayout* outer = centred ? static_cast<QBoxLayout*>(new QVBoxLayout(content))
                                : static_cast<QBoxLayout*>(new QHBoxLayout(content));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(12);
    const auto align = centred ? Qt::AlignHCenter : Qt::AlignVCenter;
    outer->addWidget(new CellIcon(QStringLiteral("images/point_star.png"), QSizeF(32, 32)), 0, align);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    for (const auto& line : lines_) {
        auto* view = new core_module::TextView(line, core_module::R::style().bodyMedium);
        // This centres the text inside its view, while the alignment passed to addWidget places
        // the view in the column.
        if (centred) view->setAlignment(Qt::AlignHCenter);
        column->addWidget(view, 0, centred ? Qt::AlignHCenter : Qt::AlignLeft);
    }
    outer->addLayout(column, 1);
    auto* card = new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16), .borderRadius = 8});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    setAccessibleName(lines_.join(QLatin1Char('\n')));
}

}  // namespace pos_module
