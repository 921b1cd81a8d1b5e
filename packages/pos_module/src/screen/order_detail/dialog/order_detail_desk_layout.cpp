/*
 * Draws the order detail dialog from the states of a bloc it does not own. Each state goes through
 * render, which drops the previous contents and builds a loading area, a retry area or the full
 * order; only the tab bar and the last loaded order are carried over. Within a loaded order, a tab
 * change replaces just the tab's content, while the header, summary and buttons stay. User actions
 * go back to the bloc as events, and their effect returns as a new state. The bloc has to outlive
 * this widget, whose destructor cancels the subscription.
 */
#include "pos_module/src/screen/order_detail/dialog/order_detail_desk_layout.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/order_detail/dialog/etims_detail_desktop_box.h"
#include "pos_module/src/screen/order_detail/dialog/order_detail_headers.h"
#include "pos_module/src/screen/order_detail/dialog/order_detail_products_table.h"
#include "pos_module/src/screen/order_detail/order_detail_payment_section.h"
#include "pos_module/src/screen/order_detail/order_payment_timeline.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using data_module::OrderDetailEntity;
using data_module::OrderDetailForm;

// Compares as numbers, not as text, so "0" and "0.00" both count as zero. An absent amount is not
// above zero.
bool deskAboveZero(const std::optional<std::string>& amount) {
    return amount && core_module::CalculatorCore(*amount) > core_module::CalculatorCore("0");
}

QString deskPoints(int64_t points) {
    return QString::number(points) + QStringLiteral(" ") + pos_module::PosTexts::current().pts();
}

// Loading and failure share this fixed height, so the dialog body does not jump when one replaces
// the other.
QWidget* deskStateArea(QWidget* child) {
    auto* area = new QWidget;
    area->setFixedHeight(OrderDetailDeskLayout::kStateAreaHeight);
    auto* column = new QVBoxLayout(area);
    column->addWidget(child, 0, Qt::AlignCenter);
    return area;
}

// Used by both the header's close symbol and the close button. Without a registered navigator it
// does nothing.
void deskClose() {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(std::nullopt, true);
}

}  // namespace

OrderDetailDeskLayout::OrderDetailDeskLayout(PosOrderDetailBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    setObjectName(QStringLiteral("OrderDetailDeskLayout"));
    const auto s = pos_module::PosTexts::current();
    box_ = new QWidget;
    core_module::styleWhiteCard(*box_, QStringLiteral("orderDetailBox"), 8);
    // The card stays between 800 and 1200 pixels wide, centred in whatever room is left over.
    box_->setMinimumWidth(800);
    box_->setMaximumWidth(1200);
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(24, 24, 24, 24);
    surface->addWidget(box_, 1, Qt::AlignHCenter);

    auto* column = core_module::columnLayout(box_, {}, 0);
    auto* title = new core_module::CommonDialogHeader(
        isRefundSource() ? s.refund_details() : s.order_details(), {.onClose = &deskClose});
    title->nameCloseByTitle();
    column->addWidget(title);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #EBEEF5;"));
    column->addWidget(divider);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("orderDetailScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the holder follow the width of the scroll area. With the horizontal bar off, contents
    // that kept their own width could be cut off out of reach.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    body_ = new QVBoxLayout(holder);
    body_->setContentsMargins(24, 16, 24, 16);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);

    // Draws the current state at once instead of waiting for the next one from the stream. body_
    // must exist by now, because render ends by adding to it.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const PosOrderDetailState& state) { render(state); });
}

// The listener captures this, so it has to be cancelled before the members go; a later state would
// otherwise call render on a destroyed widget.
OrderDetailDeskLayout::~OrderDetailDeskLayout() {
    states_.cancel();
}

bool OrderDetailDeskLayout::isRefundSource() const {
    // The namespace is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the free function.
    return pos_module::isRefundSource(bloc_.source());
}

void OrderDetailDeskLayout::onPushEtims() {
    bloc_.add(PosOrderPushETimsEvent{});
}

// Looks a row up by its label as passed to addSummaryRow, without the colon that is drawn. The
// first match wins, and a row that is not shown gives an empty string.
QString OrderDetailDeskLayout::summaryValue(const QString& label) const {
    for (const auto& [name, value] : summary_)
        if (name == label) return value;
    return {};
}

// Goes through the tab bar, so its signal updates tabIndex_ and the content. It does nothing
// before the first successful load, when there is no bar.
void OrderDetailDeskLayout::selectTab(int index) {
    if (tabBar_) tabBar_->setCurrentIndex(index);
}

// Replaces everything below the title. The order matters: make the tab bar if needed, detach it
// from the old contents, schedule those for deletion, clear the pointers into them, then build the
// new ones.
void OrderDetailDeskLayout::render(const PosOrderDetailState& state) {
    // Made once, on the first success, and reused afterwards, so the selected tab survives a
    // reload. The set of tabs is therefore settled by that first state, including whether there is
    // an eTIMS tab.
    if (state.pageStatus == core_module::DataLoadingStatus::success && !tabBar_) {
        const auto s = pos_module::PosTexts::current();
        tabBar_ = new QTabBar;
        tabBar_->setObjectName(QStringLiteral("orderDetailTabs"));
        tabBar_->setExpanding(false);
        tabBar_->setDrawBase(false);
        // each tab a finger high
        tabBar_->setFixedHeight(core_module::kMinTouchTarget);
        tabBar_->setStyleSheet(
            QStringLiteral("QTabBar::tab { min-height: %1px; }").arg(core_module::kMinTouchTarget));
        tabBar_->addTab(s.items());
        tabBar_->addTab(isRefundSource() ? s.refund_payment() : s.payment());
        if (state.showEtims) tabBar_->addTab(s.etims_details());
        tabCount_ = tabBar_->count();
        // Connected after the tabs are added, because QTabBar already emits currentChanged when
        // its first tab goes in, before there is a place for any content.
        connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
            tabIndex_ = index;
            showTab();
        });
    }
    if (current_) {
        // the tab bar outlives the contents it heads
        if (tabBar_ && tabBar_->parentWidget() && current_->isAncestorOf(tabBar_))
            tabBar_->setParent(nullptr);
        // later: the retry symbol being tapped may be inside it
        current_->hide();
        // Deletion waits for the event loop, so the old contents are hidden in the meantime; a
        // hidden widget takes no space in the layout and does not show beside its successor.
        current_->deleteLater();
    }
    // These all point into the contents just scheduled for deletion. Clearing them keeps the
    // accessors and showTab from touching dying widgets, and a null tabSlot_ tells showTab there
    // is nowhere to draw.
    current_ = nullptr;
    loading_ = nullptr;
    retry_ = nullptr;
    header_ = nullptr;
    tabContent_ = nullptr;
    tabSlot_ = nullptr;
    push_ = nullptr;
    close_ = nullptr;
    // buildSummary fills this again, so outside a loaded order every lookup in it comes back
    // empty.
    summary_.clear();
    switch (state.pageStatus) {
        case core_module::DataLoadingStatus::loading:
            loading_ = new core_module::LoadingIndicator;
            current_ = deskStateArea(loading_);
            break;
        case core_module::DataLoadingStatus::success:
            // Kept as a member because a later tab change rebuilds from it without a new state.
            // Loading and failure leave it untouched.
            shown_ = state.orderInfo;
            showContent(state);
            break;
        case core_module::DataLoadingStatus::failure: {
            auto* retry = new zu_devora_zar::SingleGestureDetector;
            retry->setObjectName(QStringLiteral("orderDetailRetry"));
            retry->setAccessibleName(pos_module::PosTexts::current().retry());
            retry->setChild(new CellIcon(QStringLiteral("images/refresh.svg"), QSizeF(32, 32)));
            retry->setThrottle(true);
            // Only sends the event; the retry area stays until the bloc emits another state. The
            // throttle set above limits repeated taps.
            retry->setOnTap([this] { bloc_.add(PosOrderLoadDetailEvent{}); });
            retry_ = retry;
            current_ = deskStateArea(retry);
            break;
        }
        default:
            // An empty widget keeps current_ non-null for the addWidget call below.
            current_ = new QWidget;
            break;
    }
    body_->addWidget(current_);
}

// Builds the page of a loaded order from shown_. It relies on render having stored the order and
// created the tab bar beforehand.
void OrderDetailDeskLayout::showContent(const PosOrderDetailState& state) {
    current_ = new QWidget;
    auto* column = core_module::columnLayout(current_, {}, 16);
    if (isRefundSource())
        header_ = new RefundOrderDetailHeader(shown_);
    else
        header_ = new RetailOrderDetailHeader(shown_);
    column->addWidget(header_);
    // Adding the bar makes current_ its ancestor, which is why render has to take it out again
    // before deleting the contents.
    column->addWidget(tabBar_, 0, Qt::AlignLeft);
    tabSlot_ = new QVBoxLayout;
    column->addLayout(tabSlot_);
    // Needs tabSlot_ to be set. It uses the remembered index, so a reload that follows a push from
    // the eTIMS tab comes back to that tab.
    showTab();
    column->addWidget(buildSummary());
    column->addWidget(buildActions(state.showEtims));
    column->addStretch(1);
}

void OrderDetailDeskLayout::showTab() {
    // With no order on screen, a tab change only records its index; the content is built at the
    // next success.
    if (!tabSlot_) return;
    // Deleted at once, unlike the page contents, since the change comes from the tab bar, which
    // lies outside this widget. After a render the pointer is null and the delete has no effect.
    delete tabContent_;
    tabContent_ = buildTab(tabIndex_);
    tabSlot_->addWidget(tabContent_);
}

// Index 0 is the items and 1 the payment; any other index is the eTIMS box. The indexes must match
// the order in which render adds the tabs.
QWidget* OrderDetailDeskLayout::buildTab(int index) const {
    const bool refund = isRefundSource();
    const auto form = shown_ ? shown_->form : std::nullopt;
    if (index == 0) {
        // A missing form or a missing refund status both count as 0.
        const OrderDetailLineContext context{.refundSource = refund,
                                             .refundStatus = form ? form->refundStatus.value_or(0) : 0};
        return new OrderDetailProductsTable(
            shown_ ? shown_->infoList.value_or(std::vector<data_module::OrderDetailInfoList>{})
                   : std::vector<data_module::OrderDetailInfoList>{},
            context);
    }
    if (index == 1) return buildPaymentTab();
    return new EtimsDetailDesktopBox({.status = form ? form->etimsPushStatus : std::nullopt,
                                      .failRemark = form ? form->etimsFailRemark : std::nullopt,
                                      .etimsInfo = form ? form->etimsInfo : std::nullopt,
                                      .isRefund = refund});
}

// Picks one of four views, and the order of the tests matters. A present but empty settlement list
// gives the empty notice for sales and refunds alike. A presale sale gets the payment section, and
// any other loaded order that is not a presale gets the timeline. What remains, a presale refund
// or no order at all, falls through to the table.
QWidget* OrderDetailDeskLayout::buildPaymentTab() const {
    const bool refund = isRefundSource();
    // An absent list is not the same as an empty one: it passes this test, and the views below
    // treat it as having no rows.
    if (shown_ && shown_->settlementList && shown_->settlementList->empty()) {
        auto* empty =
            new core_module::ListEmptyView({.text = pos_module::PosTexts::current().no_refund_record_yet()});
        empty->setObjectName(QStringLiteral("orderDetailNoPayments"));
        return empty;
    }
    const bool presale = shown_ && isPresaleOrder(*shown_);
    if (!refund && presale) return new OrderDetailPaymentSection(*shown_);
    if (shown_ && !presale) {
        // Stage titles appear only for credit orders; without a form the order does not count as
        // one.
        const bool credit = shown_->form && shown_->form->orderType == order_code::kCreditOrder;
        return new OrderPaymentTimeline({.settlements = shown_->settlementList.value_or(
                                             std::vector<data_module::OrderDetailSettlementList>{}),
                                         .showStageTitle = credit});
    }
    return buildPaymentTable();
}

QWidget* OrderDetailDeskLayout::buildPaymentTable() const {
    const auto s = pos_module::PosTexts::current();
    auto* table = new QTableWidget(0, 2);
    table->setObjectName(QStringLiteral("orderDetailPaymentTable"));
    table->setAccessibleName(s.payment_method());
    table->setHorizontalHeaderLabels({s.payment_method(), s.amount_t()});
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(kPaymentRowHeight);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setFixedHeight(40);
    table->setShowGrid(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFrameShape(QFrame::NoFrame);
    // 40 for the header row plus a fixed list area, so the table is equally high with or without
    // rows.
    table->setFixedHeight(40 + kPaymentListHeight);
    const auto form = shown_ ? shown_->form : std::nullopt;
    // False only when there is a form whose refund status is 0 or missing. With status 0 the table
    // shows just its header; without any form, the settlements are listed.
    const bool refundedYet = !(form && form->refundStatus.value_or(0) == 0);
    if (shown_ && refundedYet) {
        for (const auto& settlement :
             shown_->settlementList.value_or(std::vector<data_module::OrderDetailSettlementList>{})) {
            const int row = table->rowCount();
            table->insertRow(row);
            table->setItem(row, 0,
                           new QTableWidgetItem(settlement.paymentTypeDesc
                                                    ? QString::fromStdString(*settlement.paymentTypeDesc)
                                                    : QStringLiteral("--")));
            table->setItem(row, 1, new QTableWidgetItem(core_module::formatCurrency(settlement.amount)));
        }
    }
    return table;
}

// Draws the row and records it in summary_, so summaryValue reports exactly the rows on screen.
// Rows added another way would be missing there.
void OrderDetailDeskLayout::addSummaryRow(QVBoxLayout* column, const QString& label, const QString& value) {
    summary_.append({label, value});
    auto* row = new QHBoxLayout;
    const auto style = core_module::R::style().bodyMedium.bold();
    row->addWidget(new core_module::TextView(label + QStringLiteral(":"), style));
    row->addStretch(1);
    auto* text = new core_module::TextView(value, style);
    row->addWidget(text);
    column->addLayout(row);
}

QWidget* OrderDetailDeskLayout::buildSummary() {
    const auto s = pos_module::PosTexts::current();
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("orderDetailSummary"));
    frame->setStyleSheet(
        QStringLiteral("#orderDetailSummary { border: 1px solid #EAECF0; border-radius: 8px; }"));
    auto* column = core_module::columnLayout(frame, {16, 12, 16, 12}, 8);
    // A default form stands in when no order or form is there, so the rows below need no null
    // checks of their own.
    const OrderDetailForm form = shown_ && shown_->form ? *shown_->form : OrderDetailForm{};
    const auto money = [](const std::optional<std::string>& amount) {
        return core_module::formatCurrency(amount);
    };
    if (isRefundSource()) {
        // While the refund status is 0 or missing, both amounts show "--", even if the form
        // already carries figures.
        const bool unrefunded = form.refundStatus.value_or(0) == 0;
        addSummaryRow(column, s.total_refund_amount(),
                      unrefunded ? QStringLiteral("--") : money(form.returnActual));
        addSummaryRow(column, s.actual_refund_amount(),
                      unrefunded ? QStringLiteral("--") : money(form.actualRefundAmount));
        // Needs both a positive number of points and an amount. With 50 points the value reads
        // "(50", the unit and ")", followed by the formatted money.
        if (form.refundDeductPoints.value_or(0) > 0 && form.refundDeductAmount)
            addSummaryRow(column, s.redeemed_points_refunded(),
                          QStringLiteral("(") + deskPoints(*form.refundDeductPoints) + QStringLiteral(") ") +
                              money(form.refundDeductAmount));
        if (form.refundEarnPoints.value_or(0) > 0)
            addSummaryRow(column, s.earned_points_refunded(), deskPoints(*form.refundEarnPoints));
        return frame;
    }
    addSummaryRow(column, s.total_product_amount(), money(form.total));
    // Ordinary and promotion discounts share one row: 10 and 5 are added to 15 before formatting.
    addSummaryRow(column, s.discount_amount(),
                  money(core_module::CalculatorCore(form.discount).add(form.promotionDiscountAmount).raw()));
    if (deskAboveZero(form.couponAmount)) addSummaryRow(column, s.coupon_t(), money(form.couponAmount));
    if (form.pointDeductPoints.value_or(0) > 0 && form.pointDeductAmount)
        addSummaryRow(column, s.points_to_use(),
                      QStringLiteral("(") + deskPoints(*form.pointDeductPoints) + QStringLiteral(") ") +
                          money(form.pointDeductAmount));
    addSummaryRow(column, s.total_amount(), money(form.actual));
    // Only for orders that are partly paid and unfinished. The amount paid is the deposit when
    // there is one, otherwise the order's actual amount.
    if (shown_ && isPartiallyPaidUnfinishedOrder(*shown_)) {
        addSummaryRow(column, s.amount_paid(),
                      money(form.paidDepositAmount ? form.paidDepositAmount : form.actual));
        addSummaryRow(column, s.balance_due(), money(form.balanceDueAmount));
    }
    // Adds both kinds of earned points, with a missing one as 0: 30 and 5 give "+35". The row is
    // left out when the sum is not positive.
    const int64_t earned = form.pointEarnPoints.value_or(0) + form.profitMarginEarnPoints.value_or(0);
    if (earned > 0) addSummaryRow(column, s.points_earned(), QStringLiteral("+") + QString::number(earned));
    return frame;
}

// The close button is always there; the push button depends on the order's eTIMS status. The
// stretches at both ends keep them centred.
QWidget* OrderDetailDeskLayout::buildActions(bool showEtims) {
    const auto s = pos_module::PosTexts::current();
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    auto* holder = new QWidget;
    auto* row = core_module::rowLayout(holder, {}, 10);
    row->addStretch(1);
    auto* closeText =
        new core_module::TextView(s.close_t(), core_module::R::style().bodyMedium.withColor(theme));
    close_ = new core_module::TWOutlineButton(closeText, {.onTap = &deskClose,
                                                          .padding = QMargins(24, 0, 24, 0),
                                                          .height = core_module::kMinTouchTarget,
                                                          .borderColor = theme});
    close_->setAccessibleName(s.close_t());
    row->addWidget(close_);
    const auto status = shown_ && shown_->form ? shown_->form->etimsPushStatus : std::nullopt;
    // Pushing is offered for not pushed and failed orders, not for pushed or pending ones. A
    // missing status equals neither code, so it hides the button as well, and push_ stays null
    // from render.
    if (showEtims && (status == order_code::kEtimsNotPushed || status == order_code::kEtimsPushFailed)) {
        auto* content = new QWidget;
        auto* inner = core_module::rowLayout(content, {}, 6);
        inner->addWidget(
            new CellIcon(QStringLiteral("images/ic_paper_plane_tilt.svg"), QSizeF(16, 16), Qt::white));
        inner->addWidget(new core_module::TextView(s.push_to_etims(),
                                                   core_module::R::style().bodyMedium.withColor(Qt::white)));
        // The tap only adds an event to the bloc; the button goes or stays with the next state,
        // when render rebuilds the row.
        push_ = new core_module::TWElevatedButton(content, {.onTap = [this] { onPushEtims(); },
                                                            .padding = QMargins(24, 0, 24, 0),
                                                            .height = core_module::kMinTouchTarget});
        push_->setAccessibleName(s.push_to_etims());
        row->addWidget(push_);
    }
    row->addStretch(1);
    return holder;
}

}  // namespace pos_module
