/*
 * Shows a member's orders as a paged table whose payment cells can open a popup of the payments
 * behind them. Bloc states arrive in render, which turns each order into a row of texts; for batch
 * and pre-sale orders the payment cell also takes the order's settlement lines, groups them by
 * payment stage and draws a card per group. The cells look their order up by row index in a copy
 * shared with the table, so changed orders mean a new table, not new rows. The keys memberOrderRow
 * writes are read back by name in render.
 */
#include "pos_module/src/screen/member_profile/view/member_order_record_view.h"

#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_direction.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/member/bloc/member_bloc.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/order_status_label.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/entity/order_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace pos_module {

using core_module::R;

namespace {

// Upper limit for the decimals taken over from an amount's own text.
constexpr int kMemberOrderMaxDigits = 9;
// Looked up among the entries of promotionTypeList, while the batch type below is compared with
// orderType; the two numbers belong to different fields.
constexpr int64_t kMemberOrderPresaleType = 5;
constexpr int64_t kMemberOrderBatchType = 3;

bool memberOrderIsPresale(const data_module::OrderEntity& order) {
    return order.promotionTypeList &&
           std::find(order.promotionTypeList->begin(), order.promotionTypeList->end(),
                     kMemberOrderPresaleType) != order.promotionTypeList->end();
}

// gmtCreate is used only when gmtCreateSecStr is missing. The result also serves as the time of
// payment groups whose first line has none.
QString memberOrderTime(const data_module::OrderEntity& order) {
    return core_module::leftToRightRun(
        core_module::textOrEmpty(order.gmtCreateSecStr ? order.gmtCreateSecStr : order.gmtCreate));
}

QString memberOrderGroupTitle(const MemberOrderPaymentGroup& group, std::size_t position, bool presale) {
    const auto s = pos_module::PosTexts::current();
    // The first line speaks for the whole group, since grouping puts only lines of equal stage
    // together. A missing stage equals neither 0 nor 1, so even in a pre-sale it gets the numbered
    // title, which counts from 1: position 0 gives "1".
    const auto stage = group.lines.empty() ? std::nullopt : group.lines.front().paymentStage;
    if (presale && stage == 0) return s.deposit_payment_time();
    if (presale && stage == 1) return s.balance_payment_time();
    return s.payment() + QStringLiteral(" ") + QString::number(position + 1);
}

// A thin light border with rounded corners.
void memberOrderPaintFrame(QWidget* widget) {
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(R::color().dividerGray, 1));
    p.setBrush(Qt::NoBrush);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole stroke inside the
    // widget.
    p.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

class MemberOrderFrame : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { memberOrderPaintFrame(this); }
};

}  // namespace

// A missing amount, an empty one and the literal text "null" all give an empty string, not a
// formatted zero.
QString memberOrderPaymentAmount(const std::optional<std::string>& amount) {
    if (!amount || amount->empty() || *amount == "null") return QString();
    const QString text = QString::fromStdString(*amount);
    int digits = config_module::Config::symbol().decimalDigits;
    // With exactly one dot the amount keeps its own decimals: "12.345" has 6 characters and its
    // dot at index 2, so 6 - 2 - 1 = 3 digits. "12" and a text with several dots use the
    // configured count.
    if (text.count(u'.') == 1) digits = static_cast<int>(text.size() - text.indexOf(u'.') - 1);
    return core_module::formatCurrency(text, {.decimalDigits = std::min(digits, kMemberOrderMaxDigits)});
}

// An order without a settlement list gives no lines, which later leaves the payment text empty and
// the popup disabled. Amounts and times are passed on unformatted.
std::vector<MemberOrderPaymentLine> memberOrderPaymentLines(const data_module::OrderEntity& order) {
    std::vector<MemberOrderPaymentLine> lines;
    if (!order.settlementList) return lines;
    for (const auto& entry : *order.settlementList)
        lines.push_back({.paymentTypeDesc = core_module::textOrEmpty(entry.paymentTypeDesc),
                         .amount = entry.amount,
                         .paymentStage = entry.paymentStage,
                         .timeSecStr = entry.timeSecStr});
    return lines;
}

// One line of text per settlement, as in "Cash: " and the amount. When the amount is missing, the
// name and colon remain with nothing after them.
QString memberOrderPaymentText(const data_module::OrderEntity& order) {
    QStringList lines;
    for (const auto& line : memberOrderPaymentLines(order))
        lines << line.paymentTypeDesc + QStringLiteral(": ") + memberOrderPaymentAmount(line.amount);
    return lines.join(u'\n');
}

QString memberOrderPaymentTime(const std::optional<std::string>& text) {
    if (!text || text->empty()) return QString();
    const QString raw = QString::fromStdString(*text);
    const QLocale locale;
    QDateTime time = QDateTime::fromString(raw, Qt::ISODate);
    // Second attempt, for day-first texts that are not ISO. A text that fits neither form is
    // returned unchanged, so it is still shown.
    if (!time.isValid()) time = locale.toDateTime(raw, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!time.isValid()) return raw;
    // Seconds are parsed but not shown: 14:07:09 reads 14:07. The month name follows the
    // application's default locale.
    return locale.toString(time, QStringLiteral("dd MMM yyyy · HH:mm"));
}

// Collects lines of equal stage into one group, in order of first appearance. Lines without a
// stage count as equal to each other, so three of them make one group, not three.
std::vector<MemberOrderPaymentGroup> memberOrderPaymentGroups(
    const std::vector<MemberOrderPaymentLine>& lines, const QString& orderTime, bool presale) {
    std::vector<MemberOrderPaymentGroup> groups;
    // stages[i] is the stage of groups[i]. This holds only while the loop below runs, because the
    // sort afterwards moves the groups alone.
    std::vector<std::optional<int64_t>> stages;
    for (const auto& line : lines) {
        const auto found = std::find(stages.begin(), stages.end(), line.paymentStage);
        if (found == stages.end()) {
            stages.push_back(line.paymentStage);
            groups.push_back({.lines = {line}});
        } else {
            groups[static_cast<std::size_t>(found - stages.begin())].lines.push_back(line);
        }
    }
    if (presale)
        std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
            // A missing stage sorts as 0, and the stable sort keeps ties in order of appearance:
            // the stages 1, none, 0 become none, 0, 1. front() is valid because each group starts
            // with a line.
            return a.lines.front().paymentStage.value_or(0) < b.lines.front().paymentStage.value_or(0);
        });
    // Titles are set after the sort because the numbered ones use the final position.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        auto& group = groups[i];
        group.title = memberOrderGroupTitle(group, i, presale);
        // The order time stands in only when the first line has no time at all; a time that is
        // present but empty leaves the group without one.
        const auto& first = group.lines.front().timeSecStr;
        group.time =
            memberOrderPaymentTime(first ? first : std::optional<std::string>(orderTime.toStdString()));
    }
    return groups;
}

// The first eight entries fill the columns listed in render. The last three have no column: the
// payment cell reads them to decide whether to offer the popup and what to pass to it.
core_module::PavuTableRow memberOrderRow(const data_module::OrderEntity& order) {
    const bool presale = memberOrderIsPresale(order);
    core_module::PavuTableRow row;
    row.insert(QStringLiteral("number"), core_module::textOrEmpty(order.number));
    row.insert(QStringLiteral("gmtCreate"), core_module::textOrEmpty(order.gmtCreate));
    row.insert(QStringLiteral("payment"), memberOrderPaymentText(order));
    row.insert(QStringLiteral("actual"), currencyText(order.actual));
    row.insert(QStringLiteral("balanceDue"), currencyText(order.balanceDueAmount));
    row.insert(QStringLiteral("orderStatus"), orderStatusLabel(order.orderStatus));
    row.insert(QStringLiteral("userName"), core_module::textOrEmpty(order.userName));
    row.insert(QStringLiteral("retailerName"), core_module::textOrEmpty(order.retailerName));
    row.insert(QStringLiteral("orderTime"), memberOrderTime(order));
    row.insert(QStringLiteral("isPresaleOrder"), presale);
    row.insert(QStringLiteral("showPaymentBatches"), order.orderType == kMemberOrderBatchType || presale);
    return row;
}

// ---- popup ----

PaymentGroupCard::PaymentGroupCard(const MemberOrderPaymentGroup& group, bool bordered, bool timeBesideTitle,
                                   QWidget* parent)
    : QWidget(parent), bordered_(bordered) {
    // The same width as the frame around pre-sale groups, so borderless cards fill that frame
    // exactly.
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    auto* title = new core_module::TextView(group.title, R::style().bodyMedium.bold());
    // No view is made for an empty time, so neither layout keeps a gap for it.
    auto* time = group.time.isEmpty() ? nullptr
                                      : new core_module::TextView(
                                            group.time, R::style().bodySmall.withColor(R::color().text2));
    if (timeBesideTitle) {
        auto* line = new QHBoxLayout;
        line->addWidget(title, 1);
        if (time) line->addWidget(time);
        column->addLayout(line);
    } else {
        column->addWidget(title);
        if (time) column->addWidget(time);
    }
    for (const auto& payment : group.lines) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        auto* name = new core_module::TextView(payment.paymentTypeDesc, R::style().bodyMedium);
        name->setMaxLines(2);
        line->addWidget(name, 1);
        // No digit count is passed here, so the decimals are left to formatCurrency and not
        // derived from the amount's text as in memberOrderPaymentAmount.
        line->addWidget(new core_module::TextView(
            core_module::formatCurrency(payment.amount ? std::optional<std::string_view>(*payment.amount)
                                                       : std::nullopt),
            R::style().bodyMedium.bold()));
        column->addLayout(line);
    }
}

void PaymentGroupCard::paintEvent(QPaintEvent*) {
    if (bordered_) memberOrderPaintFrame(this);
}

MemberOrderPaymentPopup::MemberOrderPaymentPopup(std::vector<MemberOrderPaymentLine> lines, QString orderTime,
                                                 bool presale, QWidget* anchorContent, QWidget* parent)
    : QWidget(parent), groups_(memberOrderPaymentGroups(lines, orderTime, presale)), presale_(presale) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without groups the popup is disabled, and this is decided once, as groups_ is filled in the
    // constructor. The builder captures this and reads groups_ whenever the content is built, so
    // it depends on this widget being alive.
    popup_ = new core_module::CustomPopup(
        anchorContent,
        {.contentBuilder = [this](core_module::CustomPopup::Close) { return buildContent(); },
         .enabled = !groups_.empty(),
         .contentPadding = QMargins(8, 8, 8, 8)},
        this);
    popup_->setAccessibleName(pos_module::PosTexts::current().payment());
    layout->addWidget(popup_);
}

// Returns a new widget without a parent on each call, for the popup to place. A pre-sale gets
// borderless cards with the time beside the title inside a shared frame; other orders get
// separately bordered cards, 10 px apart, with the time under the title.
QWidget* MemberOrderPaymentPopup::buildContent() const {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(presale_ ? 0 : 10);
    if (presale_) {
        // one frame around every instalment of a pre-sale
        auto* frame = new MemberOrderFrame;
        frame->setFixedWidth(PaymentGroupCard::kWidth);
        auto* inner = new QVBoxLayout(frame);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(0);
        for (const auto& group : groups_) inner->addWidget(new PaymentGroupCard(group, false, true));
        column->addWidget(frame);
        return content;
    }
    for (const auto& group : groups_) column->addWidget(new PaymentGroupCard(group, true, false));
    return content;
}

// ---- view ----

MemberOrderRecordView::MemberOrderRecordView(MemberBloc& bloc, QWidget* parent)
    : MemberRecordTab(
          QStringLiteral("MemberOrderRecordView"), bloc.orderPageCtrl(), [this](int page) { pickPage(page); },
          parent),
      bloc_(bloc) {
    // Comes last because render uses the pager and content layout set up by the base.
    states_ = renderBlocStates(this, bloc_, &MemberOrderRecordView::render);
}

void MemberOrderRecordView::pickPage(int page) {
    if (bloc_.isClosed()) return;
    // The event names the member as well as the page; with nobody selected it goes out without an
    // id.
    const auto& selected = bloc_.state().selectedMember;
    bloc_.add(MemberLoadOrderEvent{.memberId = selected ? selected->id : std::nullopt, .page = page});
}

void MemberOrderRecordView::render(const MemberState& state) {
    pager_->setVisible(state.orderTotal > 0);
    pager_->setTotal(static_cast<int>(state.orderTotal));
    // Called for both outcomes, before the early return, so the empty view is also told when there
    // are orders again.
    showRecordsEmpty(state.orderList.empty());
    if (state.orderList.empty()) return;
    // most states of the bloc leave the orders as they were
    if (table_ && shownOrders_ && *shownOrders_ == state.orderList) {
        // The table may have been hidden since it was built, for instance while the list was
        // empty. shownOrders_ is kept through that, so the same orders coming back reuse the
        // table.
        table_->show();
        return;
    }
    // the payment cells read their order's lines by row
    auto orders = std::make_shared<std::vector<data_module::OrderEntity>>(state.orderList);
    // The payment cells share this copy too, so a replaced table that is still waiting for
    // deletion keeps reading its own orders.
    shownOrders_ = orders;
    QList<core_module::PavuTableRow> rows;
    for (const auto& order : *orders) rows << memberOrderRow(order);
    const auto s = pos_module::PosTexts::current();
    std::vector<core_module::PavuTableColumn> columns;
    const std::pair<QString, const char*> kColumns[] = {
        {s.retail_order_no(), "number"}, {s.order_time(), "gmtCreate"},   {s.payment(), "payment"},
        {s.total_amount(), "actual"},    {s.balance_due(), "balanceDue"}, {s.order_status(), "orderStatus"},
        {s.created_by(), "userName"},    {s.store_t(), "retailerName"}};
    for (const auto& [title, field] : kColumns) {
        core_module::PavuTableColumn column{
            .title = title, .field = QString::fromLatin1(field), .width = 100, .showTooltip = true};
        if (column.field == QLatin1String("payment")) {
            column.showTooltip = false;
            column.cellBuilder = [orders](int index, const core_module::PavuTableRow& row,
                                          core_module::PavuTableColumn::Select) -> QWidget* {
                auto* anchor = new QWidget;
                auto* line = new QHBoxLayout(anchor);
                line->setContentsMargins(8, 4, 8, 4);
                line->setSpacing(4);
                QString text = row.value(QStringLiteral("payment")).toString();
                auto* view =
                    new core_module::TextView(text.isEmpty() ? core_module::kPavuTablePlaceholder : text,
                                              R::style().bodyMedium.withColor(R::color().text2));
                view->setMaxLines(4);
                line->addWidget(view, 1);
                // Other orders end here with the plain text; for batch and pre-sale orders the
                // same anchor gains an info icon and becomes what the popup is attached to.
                if (!row.value(QStringLiteral("showPaymentBatches")).toBool()) return anchor;
                line->addWidget(
                    new CellIcon(QStringLiteral("images/ic_info.svg"), {14, 14}, R::color().text2));
                // Valid because the rows were added in the order of this vector: row 2 is
                // orders[2]. Sorting or filtering the rows alone would show another order's
                // payments.
                const auto& order = orders->at(static_cast<std::size_t>(index));
                return new MemberOrderPaymentPopup(
                    memberOrderPaymentLines(order), row.value(QStringLiteral("orderTime")).toString(),
                    row.value(QStringLiteral("isPresaleOrder")).toBool(), anchor);
            };
        }
        columns.push_back(std::move(column));
    }
    if (table_) {
        // deleteLater leaves the old table in the layout until the event loop runs, so it is
        // hidden to keep two tables from showing at once.
        table_->hide();
        table_->deleteLater();
    }
    // Row heights adapt because a payment cell takes one text line per settlement, up to four.
    table_ =
        new core_module::PavuTable({.columns = std::move(columns), .rows = rows, .adaptiveRowHeight = true});
    content_->addWidget(table_, 1);
    table_->show();
}

}  // namespace pos_module
