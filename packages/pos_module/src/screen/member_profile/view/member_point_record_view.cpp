/*
 * Turns the bloc's redeem record list into a paged table of point changes. The constructor hands
 * render to renderBlocStates; render builds the table at the first state that has records and
 * after that only replaces its rows. Picking a page changes nothing here directly: it adds an
 * event to the bloc, and the records come back as a new state. A tap on an order number runs from
 * the cell through tapOrder and memberPointOrderSource, which decides whether there is an order to
 * open, to the openOrder_ callback.
 */
#include "pos_module/src/screen/member_profile/view/member_point_record_view.h"

#include "pos_module/src/screen/member/bloc/member_bloc.h"
#include "pos_module/src/screen/order_detail/dialog/new_order_detail_page.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/entity/member_redeem_record_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

using core_module::R;

namespace {

// An empty number shows the placeholder, while the accessible name stays empty. The tap is
// attached in both cases, because whether an order opens depends on the row's bizType and orderId
// and not on the number shown here.
QWidget* memberPointOrderCell(const core_module::PavuTableRow& row, std::function<void()> onTap) {
    const QString number = row.value(QStringLiteral("bizId")).toString();
    auto* text = new core_module::TextView(number.isEmpty() ? core_module::kPavuTablePlaceholder : number,
                                           R::style().bodyMedium.withColor(R::color().linkBlue));
    text->setMaxLines(1);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(core_module::startAligned(text, {8, 0, 8, 0}));
    tap->setOnTap(std::move(onTap));
    tap->setAccessibleName(number);
    return tap;
}

// Only a loss is drawn in chestnut; zero shares the theme colour with gains.
QWidget* memberPointChangeCell(const core_module::PavuTableRow& row) {
    const int64_t change = row.value(QStringLiteral("changePoints")).toLongLong();
    auto* text = new core_module::TextView(
        memberPointChangeText(change),
        R::style().bodyMedium.withColor(change < 0 ? R::color().chestnut30 : R::color().theme));
    return core_module::startAligned(text, {8, 0, 8, 0});
}

}  // namespace

// The texts are fetched at each call, so rows can keep the raw type and leave the wording to the
// moment the column asks for it.
QString memberPointBizTypeText(const QString& bizType) {
    const auto s = pos_module::PosTexts::current();
    const std::pair<const char*, QString> kTexts[] = {
        {"NEW_MEMBER", s.points_for_new_customers()},
        {"BIRTHDAY", s.celebrate_birthday()},
        {"ORDER", s.earn_points_with_orders()},
        {"DEDUCT_ORDER", s.points_applied_to_order()},
        {"REDEEM_GOODS", s.redeem_products()},
        {"ORDER_REFUND_RETURN", s.earned_points_refunded()},
        {"DEDUCT_ORDER_REFUND_RETURN", s.redeemed_points_refunded()},
        {"POINT_ADJUST", s.adjust()},
        {"PRODUCT_PROFIT_MARGIN", s.products_gross_profit_margin()},
    };
    for (const auto& [type, text] : kTexts)
        if (bizType == QLatin1String(type)) return text;
    return QStringLiteral("--");
}

// Only the plus has to be added, since QString::number writes the minus itself and zero takes no
// sign.
QString memberPointChangeText(int64_t changePoints) {
    return (changePoints > 0 ? QStringLiteral("+") : QString()) + QString::number(changePoints);
}

// The id is parsed before the type is looked at, so an empty id, "12a" or a number too large for
// 64 bits gives nullopt whatever the type. " 42 " is trimmed and reads as 42. Types such as
// BIRTHDAY give nullopt even with a readable id.
std::optional<MemberPointOrderSource> memberPointOrderSource(const QString& bizType, const QString& orderId) {
    bool readable = false;
    const qlonglong id = orderId.trimmed().toLongLong(&readable);
    if (!readable) return std::nullopt;
    if (bizType == QLatin1String("ORDER") || bizType == QLatin1String("DEDUCT_ORDER"))
        return MemberPointOrderSource{.orderId = id, .refund = false};
    // Both return types lead to the refund: "ORDER_REFUND_RETURN" with "77" gives orderId 77 and
    // refund true.
    if (bizType == QLatin1String("ORDER_REFUND_RETURN") ||
        bizType == QLatin1String("DEDUCT_ORDER_REFUND_RETURN"))
        return MemberPointOrderSource{.orderId = id, .refund = true};
    return std::nullopt;
}

// The keys are the contract with the columns in render and with tapOrder, so a key renamed here
// must change there too. An absent bizId or orderId becomes an empty string, which the order cell
// shows as the placeholder and memberPointOrderSource turns down.
core_module::PavuTableRow memberPointRow(const data_module::MemberRedeemRecordEntity& record) {
    core_module::PavuTableRow row;
    row.insert(QStringLiteral("id"), QVariant::fromValue<qlonglong>(record.id));
    row.insert(QStringLiteral("gmtCreate"), QString::fromStdString(record.gmtCreate));
    row.insert(QStringLiteral("bizType"), QString::fromStdString(record.bizType));
    row.insert(QStringLiteral("bizId"), QString::fromStdString(record.bizId.value_or("")));
    row.insert(QStringLiteral("changePoints"), QVariant::fromValue<qlonglong>(record.changePoints));
    row.insert(QStringLiteral("balanceAfter"), QVariant::fromValue<qlonglong>(record.balanceAfter));
    row.insert(QStringLiteral("orderId"), QString::fromStdString(record.orderId.value_or("")));
    return row;
}

void showMemberPointOrderDetail(const MemberPointOrderSource& source) {
    if (source.refund) {
        NewOrderDetailPage::open(RefundOrderDetailSource{.orderId = source.orderId, .useErpInfo = true});
    } else {
        NewOrderDetailPage::open(RetailOrderDetailSource{.orderId = source.orderId});
    }
}

MemberPointRecordView::MemberPointRecordView(MemberBloc& bloc, OpenOrder openOrder, QWidget* parent)
    : MemberRecordTab(
          QStringLiteral("MemberPointRecordView"), nullptr, [this](int page) { pickPage(page); }, parent),
      bloc_(bloc),
      openOrder_(openOrder ? std::move(openOrder) : OpenOrder(&showMemberPointOrderDetail)) {
    // Subscribing comes last, when bloc_ and openOrder_ are set, because render and the taps it
    // wires up use them.
    states_ = renderBlocStates(this, bloc_, &MemberPointRecordView::render);
}

// Without a selected member the event still goes out, with no member id. A closed bloc gets no
// event.
void MemberPointRecordView::pickPage(int page) {
    if (bloc_.isClosed()) return;
    const auto& selected = bloc_.state().selectedMember;
    bloc_.add(MemberLoadRedeemRecordEvent{.memberId = selected ? selected->id : std::nullopt, .page = page});
}

// A row that leads to no order ignores the tap silently.
void MemberPointRecordView::tapOrder(const core_module::PavuTableRow& row) {
    const auto source = memberPointOrderSource(row.value(QStringLiteral("bizType")).toString(),
                                               row.value(QStringLiteral("orderId")).toString());
    if (source && openOrder_) openOrder_(*source);
}

void MemberPointRecordView::render(const MemberState& state) {
    showRecordsEmpty(state.redeemRecordList.empty());
    if (state.redeemRecordList.empty()) {
        // The pager is hidden here and shown again further down once a state has records.
        pager_->hide();
        return;
    }
    QList<core_module::PavuTableRow> rows;
    for (const auto& record : state.redeemRecordList) rows << memberPointRow(record);
    // Columns and titles are made once, with the first records; later states go through setRows
    // and keep the same table widget.
    if (!table_) {
        const auto s = pos_module::PosTexts::current();
        std::vector<core_module::PavuTableColumn> columns;
        columns.push_back(
            {.title = s.time_t(), .field = QStringLiteral("gmtCreate"), .width = 180, .showTooltip = true});
        core_module::PavuTableColumn type{
            .title = s.type_t(), .field = QStringLiteral("bizType"), .width = 150, .showTooltip = true};
        type.textBuilder = [](int, const core_module::PavuTableRow& row) {
            return memberPointBizTypeText(row.value(QStringLiteral("bizType")).toString());
        };
        columns.push_back(std::move(type));
        core_module::PavuTableColumn order{
            .title = s.order_no(), .field = QStringLiteral("bizId"), .width = 150};
        // The row is captured by value, because the tap comes long after the builder's reference
        // to it has gone.
        order.cellBuilder = [this](int, const core_module::PavuTableRow& row,
                                   core_module::PavuTableColumn::Select) {
            return memberPointOrderCell(row, [this, row] { tapOrder(row); });
        };
        columns.push_back(std::move(order));
        core_module::PavuTableColumn points{
            .title = s.points_t(), .field = QStringLiteral("changePoints"), .width = 150};
        points.cellBuilder = [](int, const core_module::PavuTableRow& row,
                                core_module::PavuTableColumn::Select) { return memberPointChangeCell(row); };
        columns.push_back(std::move(points));
        table_ = new core_module::PavuTable({.columns = std::move(columns), .rows = rows});
        content_->addWidget(table_, 1);
    } else {
        table_->setRows(rows);
    }
    table_->show();
    pager_->show();
    // The pager needs the state's total, not the number of rows handed to the table above.
    pager_->setTotal(static_cast<int>(state.redeemRecordTotal));
}

}  // namespace pos_module
