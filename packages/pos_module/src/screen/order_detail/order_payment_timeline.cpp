/*
 * Groups settlements by payment stage and shows each group as a bordered card with a clock icon,
 * one time and a row per settlement. The constructor runs orderPaymentStages, then stageCard for
 * every group, which calls paymentRow for every line. The two free functions need no widget, so
 * grouping and the choice of time can be used on their own, as the payment section does with
 * firstPaymentTime.
 */
#include "pos_module/src/screen/order_detail/order_payment_timeline.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <map>

namespace pos_module {

using data_module::OrderDetailSettlementList;

// The map orders the stages by number whatever the input order, while lines within a stage keep
// theirs. Settlements A, B and C with stages 1, unset and 1 give stage 0 with B, then stage 1 with
// A and C. An empty input gives no stages.
std::vector<OrderPaymentStage> orderPaymentStages(const std::vector<OrderDetailSettlementList>& settlements) {
    std::map<int64_t, std::vector<OrderDetailSettlementList>> byStage;
    for (const auto& settlement : settlements)
        byStage[settlement.paymentStage.value_or(0)].push_back(settlement);
    std::vector<OrderPaymentStage> stages;
    // The lines are moved out of the map, which is local and not read again; the loop variable
    // must stay non-const for that.
    for (auto& [stage, lines] : byStage) stages.push_back({.stage = stage, .settlements = std::move(lines)});
    return stages;
}

// Returns the first time that is not blank in list order, which need not be the earliest one, as
// the times are never compared. Blank ones are skipped, and "--" comes back when there is none,
// also for an empty list.
QString firstPaymentTime(const std::vector<OrderDetailSettlementList>& settlements) {
    for (const auto& settlement : settlements) {
        const QString time = QString::fromStdString(settlement.timeSecStr.value_or("")).trimmed();
        if (!time.isEmpty()) return time;
    }
    return QStringLiteral("--");
}

OrderPaymentTimeline::OrderPaymentTimeline(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrderPaymentTimeline"));
    auto* column = core_module::columnLayout(this, {}, 16);
    for (const auto& stage : orderPaymentStages(params.settlements)) {
        column->addWidget(stageCard(stage, params.showStageTitle));
        // Counts the cards built, so it equals the number of distinct stages and not of
        // settlements.
        ++stageCount_;
    }
}

// The time is shown once for the whole stage, above its rows; differing times of later settlements
// do not appear.
QWidget* OrderPaymentTimeline::stageCard(const OrderPaymentStage& stage, bool showStageTitle) const {
    const auto& style = core_module::R::style();
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 4);
    row->addWidget(new CellIcon(QStringLiteral("images/ic_clock2.svg"), QSizeF(20, 20),
                                core_module::R::colorThemeExtension().colors->theme),
                   0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(6);
    if (showStageTitle) {
        // Stages count from 0 and titles from 1, so stage 0 is shown with the number 1.
        // Settlements with no stage were grouped under 0 and share that title.
        auto* title = new core_module::TextView(pos_module::PosTexts::current().payment() +
                                                    QStringLiteral(" ") + QString::number(stage.stage + 1),
                                                style.titleSmall.bold());
        title->setObjectName(QStringLiteral("paymentStageTitle"));
        lines->addWidget(title);
    }
    auto* time = new core_module::TextView(firstPaymentTime(stage.settlements), style.bodySmall);
    time->setObjectName(QStringLiteral("paymentStageTime"));
    lines->addWidget(time);
    for (const auto& settlement : stage.settlements) lines->addWidget(paymentRow(settlement));
    // The stretch gives the text column all the width beside the icon, which lets the amounts
    // reach the card's right edge.
    row->addLayout(lines, 1);
    auto* card = new core_module::PavuCard(
        content, {.padding = QMargins(12, 12, 12, 12),
                  .border = core_module::BoxBorder{.color = core_module::R::color().grey100, .width = 1}});
    card->setObjectName(QStringLiteral("paymentStageCard"));
    return card;
}

// The method takes all the spare width and so pushes the amount to the right. A blank or unset
// method is shown as "--", as in the pre-sale cells.
QWidget* OrderPaymentTimeline::paymentRow(const OrderDetailSettlementList& settlement) const {
    const auto& style = core_module::R::style();
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("paymentStageRow"));
    auto* row = core_module::rowLayout(holder, {}, 12);
    const QString method = QString::fromStdString(settlement.paymentTypeDesc.value_or("")).trimmed();
    row->addWidget(new core_module::TextView(method.isEmpty() ? QStringLiteral("--") : method,
                                             style.bodyMedium.withColor(core_module::R::color().text2)),
                   1);
    row->addWidget(
        new core_module::TextView(core_module::formatCurrency(settlement.amount), style.bodyMedium.bold()));
    return holder;
}

}  // namespace pos_module
