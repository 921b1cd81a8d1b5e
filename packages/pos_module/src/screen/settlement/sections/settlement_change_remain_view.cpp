/*
 * Turns a payment result into at most one bar: green for change, red for an amount still due, or
 * red with a message when the change may not be given. The constructor picks the case once and
 * keeps the bar in bar_; the two make functions only build widgets and leave placing them to the
 * constructor.
 */
#include "pos_module/src/screen/settlement/sections/settlement_change_remain_view.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/settlement/view/settlement_line.h"

#include <QVBoxLayout>

namespace pos_module {

using core_module::R;

SettlementChangeRemainView::SettlementChangeRemainView(data_module::PaymentResult result,
                                                       std::optional<QString> changeRefusal, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const auto s = pos_module::PosTexts::current();
    // The pointer looks into the constructor's own result argument, so it must not be kept after
    // the constructor ends.
    const auto* change = std::get_if<data_module::PaymentChange>(&result);
    // The refusal counts only together with a change. A change of 20 with a refusal shows the
    // message and no amount; a remaining 5 shows the red amount bar even if a refusal was passed.
    if (change && changeRefusal)
        bar_ = makeRefusalBar(*changeRefusal);  // no change shown that Confirm would then refuse
    else if (change)
        bar_ = makeBar(s.change_t(), change->amount, R::color().green, R::color().green1);
    else if (const auto* remaining = std::get_if<data_module::PaymentRemaining>(&result))
        bar_ = makeBar(s.remaining_t(), remaining->amount, R::color().red, R::color().tipsBackgroundRed);
    // A result that is neither change nor remaining leaves bar_ null and the column empty.
    if (bar_) column->addWidget(bar_);
}

QWidget* SettlementChangeRemainView::makeBar(const QString& label, const std::string& amount,
                                             const QColor& text, const QColor& background) {
    const auto style = R::style().bodyMedium.withColor(text);
    auto* bar = new core_module::PavuCard(
        settlementLine(label, core_module::formatCurrency(std::string_view(amount)), style, style),
        {.padding = QMargins(16, 0, 16, 0), .color = background, .borderRadius = R::radius().radius8});
    bar->setFixedHeight(kHeight);
    bar->setObjectName(QStringLiteral("changeRemainBar"));
    return bar;
}

// The message may be long, so this bar has vertical padding and kHeight only as its minimum, where
// the amount bar is fixed at that height.
QWidget* SettlementChangeRemainView::makeRefusalBar(const QString& message) {
    auto* text = new core_module::TextView(message, R::style().bodyMedium.withColor(R::color().red));
    auto* bar = new core_module::PavuCard(text, {.padding = QMargins(16, 8, 16, 8),
                                                 .color = R::color().tipsBackgroundRed,
                                                 .borderRadius = R::radius().radius8});
    bar->setMinimumHeight(kHeight);
    bar->setObjectName(QStringLiteral("changeRefusalBar"));
    return bar;
}

QStringList SettlementChangeRemainView::texts() const {
    return visibleTexts(this);
}

}  // namespace pos_module
