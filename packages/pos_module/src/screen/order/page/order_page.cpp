/*
 * Builds the orders tab from a list column and a detail pane that share one OrderCubit, and
 * connects their buttons and the application's events to it. Actions read the highlighted order
 * from the cubit's state at the moment they are triggered. Preview printing and balance payments
 * go straight to the cubit, while details, refund, cancelling and the print shortcut pass through
 * the page and its OrderPageActions. The event listeners capture the page, so teardown begins with
 * dispose().
 */
#include "pos_module/src/screen/order/page/order_page.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/cancel_presale_order/cancel_presale_order_page.h"
#include "pos_module/src/screen/order/view/order_detail_pane.h"
#include "pos_module/src/screen/order/view/order_left_view.h"
#include "pos_module/src/screen/order_detail/dialog/new_order_detail_page.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/src/screen/pos_dashboard_tab_index.h"
#include "pos_module/src/screen/refund/order_cancellation.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/screen/refund/refund_whole_order.h"
#include "pos_module/src/screen/refund/retail_cancel_order_dialog.h"
#include "pos_module/src/ui/detail_pane_parts.h"
#include "pos_module/src/ui/dialog/temp_common_desk_dialog.h"
#include "pos_module/src/ui/list_pane_teardown.h"
#include "service_module/src/user/user_open_service.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

namespace pos_module {

namespace {

void orderPageOpenDetail(int64_t orderId) {
    NewOrderDetailPage::open(RetailOrderDetailSource{.orderId = orderId});
}

// The dashboard on that tab; false without a navigator or a page with tabs.
bool orderPageSwitchToTab(int index) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return false;
    // A dashboard without tabs is reported by exception. Only that one becomes false; others pass
    // on to the caller.
    try {
        navigator->navigateToBottomTab(index);
    } catch (const core_module::NoTabRouterError&) {
        return false;
    }
    return true;
}

}  // namespace

OrderPage::OrderPage(Params params, QWidget* parent)
    : core_module::BasePageState(parent), actions_(std::move(params.actions)) {
    // Filled before the pane is built, so its callbacks can use these entries without testing
    // them.
    if (!actions_.openRetailCancel) actions_.openRetailCancel = &RetailCancelOrderDialog::show;
    if (!actions_.refundCancelledOrder) actions_.refundCancelledOrder = &prepareMtoRefund;
    if (!actions_.openPresaleCancel) actions_.openPresaleCancel = &CancelPresaleOrderPage::show;
    if (!actions_.startWholeOrderRefund) actions_.startWholeOrderRefund = &startWholeOrderRefund;
    if (!actions_.openOrderDetail) actions_.openOrderDetail = &orderPageOpenDetail;
    if (!actions_.printOnDesk) actions_.printOnDesk = &TempCommonDeskDialog::open;

    cubit_ = OrderCubit::create(std::move(params.cubit));
    // Both controllers have the page as parent, so Qt deletes them with it.
    numTextController_ = new core_module::TextEditingController({}, this);
    paginator_ = new core_module::NumberPaginatorController(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    leftView_ =
        new OrderLeftView({.cubit = cubit_, .paginator = paginator_, .debounce = std::move(params.debounce)});
    row->addWidget(leftView_, 1);
    const auto cubit = cubit_;
    // The const auto& return type hands out the state's own detail instead of a copy, looked up
    // anew on each call. The captured shared_ptr keeps the cubit alive for as long as the accessor
    // exists.
    const ShownOrderDetail shown = [cubit]() -> const auto& {
        return cubit->state().orderDetail;
    };
    // The presale and retail choices get the accessor rather than a detail, because none is loaded
    // yet at this point. The tasks discarded in these callbacks run on by themselves, and the
    // cubit's coroutines hold their own reference to the cubit.
    pane_ = new OrderDetailPane(
        {.cubit = cubit_,
         .quantityController = numTextController_,
         .permission = std::move(params.permission),
         .onTapLine = [cubit](int index) { (void)cubit->tapLine(index); },
         .onDetails = [this] { openDetails(); },
         .onPrint = [cubit] { (void)cubit->printReceipt(); },
         .onRefund = [this] { onRefund(); },
         .onCancel = presaleOrRetail(
             shown, [this] { (void)cancelPresaleOrder(); }, [this] { (void)cancelRetailOrder(); }),
         .onPayBalance = presaleOrRetail(
             shown, [cubit] { (void)cubit->payPresaleBalance(); },
             [cubit] { (void)cubit->payRetailBalance(); })});
    row->addWidget(pane_);
    connect(leftView_, &OrderSearchListColumn::orderChosenByKeyboard, pane_,
            &OrderDetailPane::arriveByKeyboard);

    disposeBag().add(core_module::EventHub::on<core_module::AppTabDidChangedEvent>().listen(
        [this](const core_module::AppTabDidChangedEvent& event) {
            // The event names the tab that was changed to, so changes to other tabs are ignored
            // here.
            if (event.name != kTabName) return;
            leftView_->restartAtFirstPage();
            focusTabPageFirstControl(*this);
        }));
    disposeBag().add(
        core_module::EventHub::on<RefreshOrderListEvent>().listen([this](const RefreshOrderListEvent&) {
            // The filter is reset first, so that the restart does not search with the old one.
            cubit_->resetFilter();
            leftView_->restartAtFirstPage();
        }));
    disposeBag().add(core_module::EventHub::on<PrintReceiptEvent>().listen(
        [this](const PrintReceiptEvent& event) { (void)onPrintShortcut(event.name); }));
    // Loading starts last, once the views and listeners exist. The two requests are not awaited
    // and do not depend on each other.
    initState();
    (void)cubit_->loadOrders();
    (void)cubit_->loadEtimsFlag();
}

OrderPage::~OrderPage() {
    // Runs while the views and the cubit are still intact; the list and the pane are closed after
    // it.
    dispose();
    closeListAndPane(leftView_, pane_, *cubit_);
}

void OrderPage::onRefund() {
    const int index = posRefundTabIndex();
    // Without a refund tab, or when the switch fails, nothing is fired.
    if (index < 0 || !orderPageSwitchToTab(index)) return;
    const auto& detail = cubit_->state().orderDetail;
    // Taken as a value now, because the timer below runs later and the highlight may have changed
    // by then. The page is the timer's context, so destroying the page first cancels the event.
    const QString orderNo = detail && detail->form && detail->form->number
                                ? QString::fromStdString(*detail->form->number)
                                : QString();
    // after the next frame: the refund tab's page exists and listens by then
    QTimer::singleShot(0, this, [orderNo] { core_module::EventHub::fire(RefundFromOrderEvent{orderNo}); });
}

void OrderPage::openDetails() {
    const auto& detail = cubit_->state().orderDetail;
    // An order without a form or an id opens nothing.
    if (detail && detail->form && detail->form->id) actions_.openOrderDetail(*detail->form->id);
}

QCoro::Task<> OrderPage::cancelRetailOrder() {
    const auto& detail = cubit_->state().orderDetail;
    if (!detail) co_return;
    // The helper receives both steps, the cancel dialog and the refund that may follow it.
    auto cancelling =
        cancelRetailOrderThenRefund(*detail, actions_.openRetailCancel, actions_.refundCancelledOrder);
    co_await std::move(cancelling);
}

QCoro::Task<> OrderPage::cancelPresaleOrder() {
    const auto& detail = cubit_->state().orderDetail;
    // Unlike the retail path, this one needs only the order's id, so a detail without it ends
    // here.
    if (!detail || !detail->form || !detail->form->id) co_return;
    auto cancelling = cancelPresaleOrderThenRefund(*detail->form->id, actions_.openPresaleCancel,
                                                   actions_.startWholeOrderRefund);
    co_await std::move(cancelling);
}

QCoro::Task<> OrderPage::onPrintShortcut(QString tabName) {
    if (tabName != QLatin1String(kTabName)) co_return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a navigator this check is passed over and printing goes on.
    if (navigator && navigator->router().canPop()) co_return;  // something is open above the dashboard
    if (!cubit_->state().orderDetail) co_return;
    core_module::app_log::info(QStringLiteral("order page ctrl + p print receipt"));
    // The page may be destroyed while the template loads. The QPointer then turns null, and the
    // local shared_ptr keeps the cubit for the request.
    QPointer<OrderPage> self(this);
    const auto cubit = cubit_;
    auto building = cubit->selectedReceipt();
    auto receipt = co_await std::move(building);
    if (!self || !receipt) co_return;
    // Copied out of the page, so the call no longer depends on it while printing is awaited. The
    // shortcut goes to printOnDesk, whereas the pane's print button opens the preview.
    const auto printOnDesk = self->actions_.printOnDesk;
    auto printing = printOnDesk(std::move(*receipt));
    co_await std::move(printing);
}

// Empty params make the page and the cubit use their defaults. The widget has no parent, so the
// caller has to take ownership.
QWidget* buildOrderRoutePage(const core_module::PageRouteInfo&) {
    return new OrderPage({});
}

}  // namespace pos_module
