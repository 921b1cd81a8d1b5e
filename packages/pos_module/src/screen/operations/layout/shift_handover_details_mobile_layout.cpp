/*
 * Shows one shift in a stack of three pages: a loading indicator, an empty page, and a record page
 * built from scratch. The constructor builds the frame, listens to the bloc and then asks for the
 * shift's detail; from there on the states that arrive drive render. That method picks the page
 * from the detail's loading flag and from what recordOf finds. A state that yields a record
 * replaces the whole record page, so nothing in that page is updated in place.
 */
#include "pos_module/src/screen/operations/layout/shift_handover_details_mobile_layout.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/shift_handover_bloc.h"
#include "pos_module/src/screen/operations/view/shift_handover_views.h"
#include "pos_module/src/ui/cell/empty_page.h"

#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// A missing time and an invalid one both read "--". Under an English locale, 5 March 14:07 reads
// "Mar 5, 14:07".
QString shiftDetailsTime(const std::optional<QDateTime>& time) {
    return time && time->isValid() ? QLocale().toString(*time, QStringLiteral("MMM d, HH:mm"))
                                   : QStringLiteral("--");
}

// The rows of one order type: its title, each line of that type in order, then their total.
std::vector<ShiftHandoverInfoItem> shiftDetailsPaymentRows(const ShiftHandoverRecord& record,
                                                           ShiftPaymentOrderType type) {
    const auto s = pos_module::PosTexts::current();
    std::vector<ShiftHandoverInfoItem> rows{{s.order_type(), shiftPaymentOrderTypeTitle(type)}};
    // The sum starts at "0", so a type without any lines still gives two rows, its title and a
    // total.
    core_module::CalculatorCore sum("0");
    for (const auto& line : record.paymentSummaries) {
        if (line.orderType != type) continue;
        rows.push_back({QString::fromStdString(line.paymentMethod), formatShiftAmount(line.amount)});
        sum.add(line.amount);
    }
    // The total comes from the raw line amounts, not from the formatted texts, and is formatted
    // once at the end: 10.50 and 4.25 make 14.75 in the sum.
    const auto total = core_module::roundDecimalText(sum.exactText(), sum.scale());
    rows.push_back({type == ShiftPaymentOrderType::retailOrder ? s.total_amount() : s.total_refund_amount(),
                    formatShiftAmount(total)});
    return rows;
}

}  // namespace

// The id check matters because the bloc is shared and its selected detail can belong to another
// shift: with "B" selected and "A" asked for, the loaded records are searched for "A". The result
// is a copy, so it does not depend on the state staying alive; nullopt means that neither place
// has the shift.
std::optional<ShiftHandoverRecord> ShiftHandoverDetailsMobileLayout::recordOf(const ShiftHandoverState& state,
                                                                              const std::string& handoverId) {
    const auto& detail = state.selectedRecordDetail.record;
    if (detail && detail->id == handoverId) return detail;
    for (const auto& record : state.records)
        if (record.id == handoverId) return record;
    return std::nullopt;
}

ShiftHandoverDetailsMobileLayout::ShiftHandoverDetailsMobileLayout(std::shared_ptr<ShiftHandoverBloc> bloc,
                                                                   std::string handoverId, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), handoverId_(std::move(handoverId)) {
    setObjectName(QStringLiteral("ShiftHandoverDetailsMobileLayout"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ShiftHandoverDetailsMobileLayout { background: #F2F4F7; }"));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(new core_module::PavuPosAppbar({.title = s.details()}));
    stack_ = new QStackedWidget;
    loading_ = new QWidget;
    (new QVBoxLayout(loading_))->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    nothing_ = new EmptyPage(48, QStringLiteral("images/order_empty.svg"), s.nothing_to_see_here());
    stack_->addWidget(loading_);
    stack_->addWidget(nothing_);
    column->addWidget(stack_, 1);
    // The listener must be in place before the request below is added, or a state it causes could
    // be missed. The bloc's present state is not rendered here, since it predates the request and
    // could put up the empty page too early.
    disposeBag().add(bloc_->stream().listen([this](const ShiftHandoverState& state) { render(state); }));
    // until the answer comes the indicator shows
    stack_->setCurrentWidget(loading_);
    bloc_->add(ShiftRecordDetailRequested{.handoverId = handoverId_});
}

// The subscription captures this, so it ends here, while the members that render uses still exist.
ShiftHandoverDetailsMobileLayout::~ShiftHandoverDetailsMobileLayout() {
    disposeBag().dispose();
}

// The answer is read off the stack itself, so it cannot drift from what is displayed; a page that
// is neither of the two fixed ones is the record.
ShiftHandoverDetailsMobileLayout::Shows ShiftHandoverDetailsMobileLayout::shows() const {
    if (stack_->currentWidget() == loading_) return Shows::loading;
    return stack_->currentWidget() == nothing_ ? Shows::nothing : Shows::record;
}

// Before the first record is built there is no payment block and the list is empty. The search
// goes through all levels below the block, and labels sitting directly on it are left out, which
// keeps those inside the cards.
QStringList ShiftHandoverDetailsMobileLayout::paymentTexts() const {
    QStringList texts;
    if (!payments_) return texts;
    for (auto* label : payments_->findChildren<QLabel*>())
        if (label->parentWidget() != payments_) texts << label->text();
    return texts;
}

void ShiftHandoverDetailsMobileLayout::render(const ShiftHandoverState& state) {
    // Loading wins over everything else: the indicator shows even when the loaded records already
    // hold this shift.
    if (state.selectedRecordDetail.loading) {
        stack_->setCurrentWidget(loading_);
        return;
    }
    const auto record = recordOf(state, handoverId_);
    if (!record) {
        stack_->setCurrentWidget(nothing_);
        return;
    }
    // removeWidget only takes the page out of the stack and does not delete it, so without
    // deleteLater old pages would pile up with each state.
    if (record_) {
        stack_->removeWidget(record_);
        record_->deleteLater();
    }
    // This also points payments_ at the new page's block, so paymentTexts no longer reads the page
    // being deleted.
    record_ = buildRecord(*record);
    stack_->addWidget(record_);
    stack_->setCurrentWidget(record_);
}

QWidget* ShiftHandoverDetailsMobileLayout::buildRecord(const ShiftHandoverRecord& record) {
    const auto s = pos_module::PosTexts::current();
    auto [scroll, column] = makeShiftHandoverScrollColumn(12, 8);
    column->addWidget(makeShiftHandoverSectionCard(
        s.basic_information(), makeShiftHandoverInfoGrid(shiftRecordBasicItems(record, &shiftDetailsTime))));
    // The grid and the reason tile are wrapped in one widget because the section card is given a
    // single body. The tile is there without a reason too, and then reads "--".
    auto* cash = new QWidget;
    auto* cashColumn = new QVBoxLayout(cash);
    cashColumn->setContentsMargins(0, 0, 0, 0);
    cashColumn->addWidget(makeShiftHandoverInfoGrid(shiftRecordCashItems(record, &formatShiftAmount)));
    cashColumn->addWidget(makeShiftHandoverInfoTile(
        {s.reason(),
         record.varianceReason ? QString::fromStdString(*record.varianceReason) : QStringLiteral("--")}));
    column->addWidget(makeShiftHandoverSectionCard(s.cash_details(), cash));
    // Kept as a member for paymentTexts; sales are added before refunds.
    payments_ = new QWidget;
    auto* paymentColumn = new QVBoxLayout(payments_);
    paymentColumn->setContentsMargins(0, 0, 0, 0);
    paymentColumn->addWidget(makeShiftHandoverPaymentSummaryCard(
        shiftDetailsPaymentRows(record, ShiftPaymentOrderType::retailOrder)));
    paymentColumn->addWidget(makeShiftHandoverPaymentSummaryCard(
        shiftDetailsPaymentRows(record, ShiftPaymentOrderType::retailRefundOrder)));
    column->addWidget(makeShiftHandoverSectionCard(s.payment_details(), payments_));
    // The stretch takes up spare height, so the cards stay together at the top on a tall screen.
    column->addStretch(1);
    return scroll;
}

}  // namespace pos_module
