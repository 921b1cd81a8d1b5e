/*
 * Chooses how an order's settlements are shown and builds that view once, in the constructor. A
 * pre-sale order has its settlements split by payment stage into a deposit cell and a balance cell
 * inside a scroll area of fixed height. Any other order passes the whole list to
 * OrderPaymentTimeline, which does its own grouping. Both views take a group's time from
 * firstPaymentTime, so they agree on which time is shown.
 */
#include "pos_module/src/screen/order_detail/order_detail_payment_section.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/order_detail/order_payment_timeline.h"
#include "pos_module/src/screen/order_detail/pos_order_detail_bloc.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <vector>

namespace pos_module {

namespace {

using data_module::OrderDetailSettlementList;
using Settlements = std::vector<OrderDetailSettlementList>;

// Selects a cell's title and footer only; which settlements belong in the cell is decided by
// presalePaymentSection.
enum class PresalePaymentCellType { deposit, balance };

// One grey card for one stage: title, a single time for the group, a row per settlement and a
// closing note. It does not filter by stage, so the caller must pass settlements of one stage.
class PresalePaymentCell : public QWidget {
public:
    PresalePaymentCell(const Settlements& settlements, PresalePaymentCellType type) {
        const auto s = pos_module::PosTexts::current();
        const bool deposit = type == PresalePaymentCellType::deposit;
        setObjectName(QStringLiteral("presalePaymentCell"));
        // Lets Qt paint the style sheet's background on a plain QWidget, and the id selector below
        // keeps that background off the children.
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#presalePaymentCell { background: #F5F6F7; border-radius: 8px; }"));
        auto* column = core_module::columnLayout(this, {12, 12, 12, 12}, 6);
        auto* title = new QHBoxLayout;
        title->setSpacing(6);
        title->addWidget(new CellIcon(QStringLiteral("images/ic_clock2.svg"), {16, 16}));
        title->addWidget(new core_module::TextView(deposit ? s.deposit_payment() : s.balance_payment(),
                                                   core_module::R::style().titleSmall),
                         1);
        column->addLayout(title);
        column->addWidget(
            new core_module::TextView(firstPaymentTime(settlements), core_module::R::style().bodySmall));
        for (const auto& settlement : settlements) {
            auto* row = new QHBoxLayout;
            // Unset, empty and blank descriptions all end as an empty string here and are shown as
            // "--", so the amount never stands without something on its left.
            const QString method = QString::fromStdString(settlement.paymentTypeDesc.value_or("")).trimmed();
            row->addWidget(new core_module::TextView(method.isEmpty() ? QStringLiteral("--") : method,
                                                     core_module::R::style().bodyMedium),
                           1);
            row->addWidget(new core_module::TextView(core_module::formatCurrency(settlement.amount),
                                                     core_module::R::style().bodyMedium.bold()));
            column->addLayout(row);
        }
        auto* footer = new core_module::TextView(
            deposit ? s.deposit_collected_at_time_of_pre_order_creation()
                    : s.balance_settled_on_product_release_pre_sale_order_fulfilled(),
            core_module::R::style().bodySmall.withColor(core_module::R::color().text2));
        footer->setMaxLines(3);
        column->addWidget(footer);
    }
};

// Splits the settlements in one pass, keeping their order within each stage. An unset stage equals
// neither constant, whereas orderPaymentStages counts it as stage 0.
QWidget* presalePaymentSection(const Settlements& settlements) {
    Settlements deposit;
    Settlements balance;
    for (const auto& settlement : settlements) {
        if (settlement.paymentStage == kOrderDetailDepositStage) deposit.push_back(settlement);
        if (settlement.paymentStage == kOrderDetailBalanceStage) balance.push_back(settlement);
    }
    auto* holder = new QWidget;
    auto* cells = core_module::columnLayout(holder, {}, 16);
    // A stage without settlements gets no cell, so an order with only its deposit paid shows one
    // cell. The deposit is added first whatever the order of the input.
    if (!deposit.empty()) cells->addWidget(new PresalePaymentCell(deposit, PresalePaymentCellType::deposit));
    if (!balance.empty()) cells->addWidget(new PresalePaymentCell(balance, PresalePaymentCellType::balance));
    // The scroll area resizes the holder to fill its height; the stretch takes up the spare room
    // so that the cells stay at the top at their own height.
    cells->addStretch(1);
    auto* list = new QScrollArea;
    list->setObjectName(QStringLiteral("presalePaymentList"));
    list->setFrameShape(QFrame::NoFrame);
    list->setWidgetResizable(true);
    list->setWidget(holder);
    list->setFixedHeight(270);
    return list;
}

}  // namespace

OrderDetailPaymentSection::OrderDetailPaymentSection(const data_module::OrderDetailEntity& orderInfo,
                                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("OrderDetailPaymentSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const Settlements settlements = orderInfo.settlementList.value_or(Settlements{});
    // An unset list was turned into an empty one above, so both leave here. The spacing comes
    // after this check, which leaves a section without payments no height of its own from it.
    if (settlements.empty()) return;
    column->addSpacing(16);
    // Pre-sale is tested before the credit type, so a pre-sale order never reaches the timeline.
    if (isPresaleOrder(orderInfo)) {
        column->addWidget(presalePaymentSection(settlements));
        return;
    }
    // The form may be unset and is checked before it is read; such an order counts as not credit.
    // Credit changes only whether the stage cards carry a numbered title.
    const bool credit = orderInfo.form && orderInfo.form->orderType == order_code::kCreditOrder;
    column->addWidget(new OrderPaymentTimeline({.settlements = settlements, .showStageTitle = credit}));
}

}  // namespace pos_module
