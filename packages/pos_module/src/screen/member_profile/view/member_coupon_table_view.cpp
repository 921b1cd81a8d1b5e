/*
 * Turns a member's coupons into table rows and shows them a page at a time. Bloc states arrive in
 * render, which picks the loading indicator, the empty view or the table; a picked page goes back
 * to the bloc as an event, and its result comes in as another state. The table is built once and
 * then given new rows, while the other two views are dropped and rebuilt. The column fields must
 * match the keys that memberCouponRow writes.
 */
#include "pos_module/src/screen/member_profile/view/member_coupon_table_view.h"

#include "pos_module/src/helper/utils/order_coupon_text.h"
#include "pos_module/src/screen/member/coupon/member_coupon_bloc.h"
#include "pos_module/src/screen/settlement/view/coupon_card_text.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;

namespace {

// The couponType that gets the green tile. A coupon without a type is stored in its row as 0, so
// it gets the orange one.
constexpr int64_t kMemberCouponCashType = 4;

QString memberCouponDate(const data_module::CouponDateTime& date) {
    return core_module::displayDateOrEmpty(date.toDateTime(), config_module::Config::symbol().dateTimeFormat);
}

// The coupon ticket on its tile: green for a cash coupon, orange for every other kind.
class MemberCouponTile : public QWidget {
public:
    explicit MemberCouponTile(bool cash, QWidget* parent = nullptr) : QWidget(parent), cash_(cash) {
        setFixedSize(32, 32);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(cash_ ? R::color().green1 : R::color().chestnut10);
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        // The 20 px ticket starts at 6, which leaves the same 6 px margin on every side of the 32
        // px tile.
        CellIcon::paint(p, QStringLiteral("images/coupon_ticket.svg"), QRectF(6, 6, 20, 20),
                        cash_ ? R::color().green : R::color().chestnut30);
    }

private:
    bool cash_;
};

QWidget* memberCouponNameCell(const core_module::PavuTableRow& row) {
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(8, 4, 8, 4);
    line->setSpacing(8);
    line->addWidget(
        new MemberCouponTile(row.value(QStringLiteral("couponType")).toLongLong() == kMemberCouponCashType));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString name = row.value(QStringLiteral("couponName")).toString();
    auto* nameView = new core_module::TextView(name, R::style().bodyMedium);
    nameView->setMaxLines(2);
    nameView->setToolTip(name);
    const QString number = row.value(QStringLiteral("couponNumber")).toString();
    auto* numberView = new core_module::TextView(QStringLiteral("ID:") + number,
                                                 R::style().bodySmall.withColor(R::color().text2));
    numberView->setMaxLines(2);
    numberView->setToolTip(number);
    texts->addWidget(nameView);
    texts->addWidget(numberView);
    // Until this call the two text views have no parent; adding the layout to the cell's own makes
    // them children of the cell.
    line->addLayout(texts, 1);
    return cell;
}

std::vector<core_module::PavuTableColumn> memberCouponColumns() {
    const auto s = pos_module::PosTexts::current();
    std::vector<core_module::PavuTableColumn> columns;
    core_module::PavuTableColumn name{
        .title = s.coupon_name(), .field = QStringLiteral("couponName"), .width = 240};
    // The cell reads everything from the row it is handed and captures nothing, so it stays right
    // when setRows replaces the rows.
    name.cellBuilder = [](int, const core_module::PavuTableRow& row, core_module::PavuTableColumn::Select) {
        return memberCouponNameCell(row);
    };
    columns.push_back(std::move(name));
    const std::pair<QString, const char*> texts[] = {{s.coupon_type(), "type"},
                                                     {s.usage_rule(), "usageRule"},
                                                     {s.product_range(), "productRange"},
                                                     {s.validity_period(), "validity"}};
    // Paired with texts by index, so usageRule at index 1 is 260 wide. The loop runs over texts: a
    // new column needs an entry in both arrays, or widths is read past its end.
    const qreal widths[] = {144, 260, 200, 200};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        columns.push_back({.title = texts[i].first,
                           .field = QString::fromLatin1(texts[i].second),
                           .width = widths[i],
                           .showTooltip = true});
    return columns;
}

}  // namespace

QString memberCouponValidity(const data_module::OrderCoupon& coupon) {
    if (coupon.validStartTime && coupon.validEndTime)
        return memberCouponDate(*coupon.validStartTime) + QStringLiteral(" - ") +
               memberCouponDate(*coupon.validEndTime);
    // The end alone is enough for a date; a start without an end falls through to "--".
    if (!coupon.validStartTime && coupon.validEndTime) return memberCouponDate(*coupon.validEndTime);
    return QStringLiteral("--");
}

core_module::PavuTableRow memberCouponRow(const data_module::OrderCoupon& coupon) {
    core_module::PavuTableRow row;
    row.insert(QStringLiteral("couponName"), QString::fromStdString(coupon.couponName.value_or("")));
    row.insert(QStringLiteral("deductionAmount"),
               QString::fromStdString(coupon.deductionAmount.value_or("")));
    // The number is kept for the tile in the name cell, while "type" below holds the label that
    // the type column shows.
    row.insert(QStringLiteral("couponType"), QVariant::fromValue<qlonglong>(coupon.couponType.value_or(0)));
    row.insert(QStringLiteral("couponNumber"), QString::fromStdString(coupon.couponNumber.value_or("")));
    row.insert(QStringLiteral("type"), typeLabel(coupon));
    row.insert(QStringLiteral("usageRule"), valueText(coupon));
    row.insert(QStringLiteral("productRange"), couponScopeName(coupon));
    row.insert(QStringLiteral("validity"), memberCouponValidity(coupon));
    return row;
}

// The bloc is held by reference and must outlive the view. The base is built before bloc_ is
// bound, so the page callback must not run during the base's construction.
MemberCouponTableView::MemberCouponTableView(MemberCouponBloc& bloc, QWidget* parent)
    : MemberRecordTab(
          QStringLiteral("MemberCouponTableView"), bloc.pageController(),
          [this](int page) { pickPage(page); }, parent),
      bloc_(bloc) {
    states_ = renderBlocStates(this, bloc_, &MemberCouponTableView::render);
}

void MemberCouponTableView::pickPage(int page) {
    // a hidden bar (no coupons yet for a new member) reports the reset to page 1: nothing to load
    if (pager_->isHidden() || bloc_.isClosed()) return;
    bloc_.add(MemberCouponChangePageEvent{page});
}

void MemberCouponTableView::clearContent() {
    // Pointers to the members, so that each can be set to null. Hiding comes first because
    // deleteLater acts only once control is back in the event loop, and the old view would stay
    // visible beside the new one until then.
    for (QWidget** shown : {&loading_, &empty_}) {
        if (!*shown) continue;
        (*shown)->hide();
        (*shown)->deleteLater();
        *shown = nullptr;
    }
}

void MemberCouponTableView::render(const MemberCouponState& state) {
    const auto items = state.pagingState.items();
    clearContent();
    // Loading with coupons still in the state goes to the last branch, so the table stays up
    // instead of giving way to the indicator.
    if (state.pagingState.isLoading && items.empty()) {
        if (table_) table_->hide();
        loading_ = new core_module::LoadingIndicator;
        content_->addWidget(loading_, 1, Qt::AlignCenter);
    } else if (items.empty()) {
        if (table_) table_->hide();
        empty_ =
            new core_module::ListEmptyView({.text = pos_module::PosTexts::current().nothing_to_see_here()});
        content_->addWidget(empty_, 1);
    } else {
        QList<core_module::PavuTableRow> rows;
        for (const auto& coupon : items) rows << memberCouponRow(coupon);
        if (!table_) {
            table_ = new core_module::PavuTable(
                {.columns = memberCouponColumns(), .rows = rows, .rowHeight = 59, .headerHeight = 37});
            content_->addWidget(table_, 1);
        } else {
            table_->setRows(rows);
        }
        table_->show();
    }
    // Must come before the page reset below: with a total of 0 the bar is then already hidden, and
    // pickPage drops the page it reports.
    pager_->setVisible(state.total > 0);
    pager_->setTotal(static_cast<int>(state.total));
    // another member: the bar starts again at page 1
    if (!shownMember_ || *shownMember_ != state.memberId) {
        // The outer optional is empty until the first state is rendered; the inner one can be
        // empty for a state without a member. So the first state, say member 7, leaves the bar
        // alone, and a later change to member 8 or to no member resets it.
        const bool first = !shownMember_;
        shownMember_ = state.memberId;
        if (!first) {
            bloc_.pageController()->setCurrentPage(0);
            bloc_.pageController()->notifyListeners();
        }
    }
}

}  // namespace pos_module
