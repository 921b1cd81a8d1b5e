/*
 * Hosts the order verification screen: the page owns the bloc and places a table layout and,
 * unless the desktop form is forced, a card layout over it. In the table layout a search travels
 * through the pager: the filter values are stored, the pager is set to its first page, and its
 * page callback sends the search event. The answer returns as a state that render puts into the
 * table and the pager. A print event loads the receipt of the last opened order, or of the first
 * one listed. The bloc borrows the table's page controller, so the layouts must be destroyed
 * before the bloc.
 */
#include "pos_module/src/screen/order_verification/order_verification_page.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/tracking_repository.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/bloc/store_operations_bloc.h"
#include "pos_module/src/screen/order_verification/order_verification_detail_page.h"
#include "pos_module/src/screen/order_verification/order_verification_list_mobile_layout.h"
#include "pos_module/src/screen/order_verification/order_verification_receipt.h"
#include "pos_module/src/screen/order_verification/order_verification_route_args.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/src/ui/cell/empty_page.h"
#include "pos_module/src/ui/dialog/receipt_output_params.h"
#include "pos_module/src/ui/dialog/temp_common_desk_dialog.h"
#include "pos_module/src/ui/load_state_stack.h"

#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// The tab name a print event must carry for this screen to answer it.
constexpr const char* kOrderVerificationStoreTab = "StoreTab";

// Used for printing when the page parameters bring no function of their own. The task finishes
// when the dialog's own task does.
QCoro::Task<> orderVerificationPrintOnDesk(ReceiptOutputParams params) {
    auto opening = TempCommonDeskDialog::open(std::move(params));
    co_await std::move(opening);
}

}  // namespace

// The filter, table and pager are all created before the first render, which writes to the table
// and the pager. Subscribing comes after that, so no state can reach a half-built layout.
OrderVerificationListDeskLayout::OrderVerificationListDeskLayout(OrderVerificationBloc& bloc,
                                                                 const OrderVerificationPageParams& params,
                                                                 QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      operations_(params.operations),
      actions_(params.actions),
      printOnDesk_(params.printOnDesk
                       ? params.printOnDesk
                       : std::function<QCoro::Task<>(ReceiptOutputParams)>(&orderVerificationPrintOnDesk)),
      controller_(new core_module::NumberPaginatorController(this)) {
    setObjectName(QStringLiteral("OrderVerificationListDeskLayout"));
    // The bloc gets a pointer it does not own: the controller is a child of this widget, and the
    // destructor has to take the pointer back.
    bloc_.attachController(controller_);
    auto* column = core_module::columnLayout(this, {16, 16, 16, 16}, 12);
    filter_ = new OrderVerificationFilterView(
        [this](const OrderVerificationFilterValues& values) { onFilterSearch(values); }, params.debounce);
    column->addWidget(filter_);

    area_ =
        new TableStateArea(new core_module::TableViewPro({.onSelected = [this](int row) { openRow(row); }}));
    column->addWidget(area_, 1);

    pager_ = new core_module::PaginationWrapper({.total = 0,
                                                 .pageSize = int(OrderVerificationBloc::kPageSize),
                                                 .controller = controller_,
                                                 .onPageChanged = [this](int page) { onPageChanged(page); },
                                                 .showPageInput = true});
    column->addLayout(core_module::pagerRowKeepingPlace(pager_));

    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const OrderVerificationState& state) { render(state); });
    // The returned task is dropped on purpose. A QCoro task starts at once and runs on without its
    // handle, which is why onPrintShortcut itself checks whether the layout still exists.
    printShortcuts_ = core_module::EventHub::on<PrintReceiptEvent>().listen(
        [this](const PrintReceiptEvent& event) { (void)onPrintShortcut(event.name); });
    core_module::TrackingRepository::instance().trackScreen({QStringLiteral("Order Verification")});
}

OrderVerificationListDeskLayout::~OrderVerificationListDeskLayout() {
    states_.cancel();
    printShortcuts_.cancel();
    // The controller is deleted with this widget's children, so the bloc must let go of it first.
    // This call also means the bloc must still be alive here.
    bloc_.attachController(nullptr);
}

void OrderVerificationListDeskLayout::render(const OrderVerificationState& state) {
    const auto& paging = state.pagingState;
    const bool loaded = paging.pages.has_value();
    // The empty view needs a loaded result with neither items nor table rows. Before the first
    // answer pages has no value, so a table not yet filled is not reported as empty.
    const bool rows = state.rowsMaps && !state.rowsMaps->isEmpty();
    area_->show(paging.isLoading, loaded && paging.items().empty() && !rows);
    // While a request runs the table keeps its former rows, and only a finished state replaces
    // them. Missing columns or rows are passed on as empty lists.
    if (!paging.isLoading)
        area_->table()->rebuild({.columns = state.columnList.value_or(core_module::PlutoColumnList{}),
                                 .rows = state.rowsMaps.value_or(QList<QVariantMap>{}),
                                 .onSelected = [this](int row) { openRow(row); },
                                 .checkFirstRow = true});
    pager_->setTotal(int(state.totalSize.value_or(0)));
    // An unknown total counts as 0, and at 0 the pager is hidden.
    pager_->setVisible(state.totalSize.value_or(0) > 0);
    keepShownPage(state);
}

// A failed page leaves the rows of the last search that answered: the pager goes back to its page,
// unless a newer request is already under way.
void OrderVerificationListDeskLayout::keepShownPage(const OrderVerificationState& state) {
    const auto& paging = state.pagingState;
    // The current state of the bloc is checked besides the one delivered, because a new request
    // may have begun since this state was emitted, and moving the pager then would contradict it.
    if (paging.isLoading || !paging.error || bloc_.state().pagingState.isLoading) return;
    // The bloc counts pages from 1 and the controller from 0, so answered page 3 becomes index 2.
    // With no answered page yet the result is index 0.
    const int shown = int(bloc_.answeredPage().value_or(1)) - 1;
    if (controller_->currentPage() == shown) return;
    // Notifying the controller can call onPageChanged, which would send another search for rows
    // already on screen. The flag makes it return early, and it covers only calls made before
    // notifyListeners returns.
    restoringPage_ = true;
    controller_->setCurrentPage(shown);
    controller_->notifyListeners();
    restoringPage_ = false;
}

// Sends no event itself; the notified pager leads to onPageChanged, which does. The values must
// therefore be stored before the controller is touched, or the search would run with the previous
// filter.
void OrderVerificationListDeskLayout::onFilterSearch(const OrderVerificationFilterValues& values) {
    lastFilter_ = values;
    filterReported_ = true;
    // The opened order belongs to the former results, so the print shortcut must not fall back on
    // it after a new search.
    lastOpened_.reset();
    controller_->setCurrentPage(0);
    controller_->notifyListeners();
}

void OrderVerificationListDeskLayout::onPageChanged(int page) {
    if (restoringPage_) return;  // the pager shown back on the rows it has
    lastOpened_.reset();
    // Every page request carries the whole stored filter, so paging stays within the same search.
    // Once the card has reported, an empty sales order number is sent as an empty text and no
    // longer as no value.
    bloc_.add(OrderVerificationSearchEvent{
        .page = page,
        .externalNo = lastFilter_.externalNo,
        .customerName = lastFilter_.customerName,
        .phone = lastFilter_.phone,
        .status = lastFilter_.status,
        .startDate = lastFilter_.startDate,
        .endDate = lastFilter_.endDate,
        // left out until the card has reported
        .salesOrderNo = filterReported_ ? std::optional<QString>(lastFilter_.salesOrderNo) : std::nullopt});
}

void OrderVerificationListDeskLayout::openRow(int rowIdx) {
    const auto items = bloc_.state().pagingState.items();
    // The row number comes from the table and is used as an index into the bloc's current items,
    // so one that no longer fits is ignored.
    if (rowIdx < 0 || size_t(rowIdx) >= items.size()) return;
    const int64_t id = items[size_t(rowIdx)].id;
    // Remembered before the detail opens, so the print shortcut can use this order afterwards.
    lastOpened_ = id;
    // A supplied action replaces the detail page altogether. Both ways pass false, which opens the
    // order for viewing and not for verification.
    if (actions_.openDetail) return actions_.openDetail(id, false);
    auto opening = OrderVerificationDetailPage::open(id, false);
    (void)opening;
}

// Without a live operations bloc the answer is false, so the print shortcut then does nothing. The
// index is checked against the tab list before it is used.
bool OrderVerificationListDeskLayout::orderVerificationTabSelected() const {
    if (!operations_ || operations_->isClosed()) return false;
    const auto& state = operations_->state();
    return state.currentIndex >= 0 && size_t(state.currentIndex) < state.parameter.size() &&
           state.parameter[size_t(state.currentIndex)].item == StoreOperationsItem::orderVerification;
}

// The name is taken by value because a coroutine can outlive the event it came from. The checks
// run before any loading, so an event meant for another tab or arriving under an open page costs
// nothing.
QCoro::Task<> OrderVerificationListDeskLayout::onPrintShortcut(QString tabName) {
    if (tabName != QLatin1String(kOrderVerificationStoreTab)) co_return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (navigator && navigator->router().canPop()) co_return;  // a page or dialog over the dashboard
    if (!orderVerificationTabSelected()) co_return;
    // The last opened order wins, then the first one listed; with no orders at all nothing is
    // printed.
    std::optional<int64_t> id = lastOpened_;
    if (!id) {
        const auto items = bloc_.state().pagingState.items();
        if (!items.empty()) id = items.front().id;
    }
    if (!id) co_return;
    core_module::app_log::info(QStringLiteral("order verification page ctrl + p print receipt"));
    // The layout may be deleted while the receipt data loads. After the wait, members are reached
    // only through this pointer, once it has been checked.
    QPointer<OrderVerificationListDeskLayout> self(this);
    auto loading = bloc_.loadReceiptData(*id);
    auto data = co_await std::move(loading);
    if (!self || !data) co_return;
    // A copy, so that the function stays valid during the second wait even if the layout is gone
    // by then.
    const auto print = self->printOnDesk_;
    ReceiptOutputParams receipt;
    receipt.receiptTemplate = std::move(data->receiptTemplate);
    receipt.order = std::move(data->order);
    auto printing = print(std::move(receipt));
    co_await std::move(printing);
}

// The bloc is created in the initialiser list because both layouts take a reference to it. The
// parameters are passed on without being moved, as the body still reads them.
OrderVerificationPage::OrderVerificationPage(OrderVerificationPageParams params, QWidget* parent)
    : WidthLayoutsPage(parent),
      bloc_(std::make_unique<OrderVerificationBloc>(params.showAllStatus, params.actions)) {
    setObjectName(QStringLiteral("OrderVerificationPage"));
    setDesk(new OrderVerificationListDeskLayout(*bloc_, params));
    if (!params.forceDesktop) setMobile(new OrderVerificationListMobileLayout(*bloc_));
    initState();
}

// The layouts are deleted by hand because Qt would delete them as children only after bloc_ is
// destroyed, while the table layout's destructor still calls the bloc. Deleting mobile_ is
// harmless when it was never created, and the bloc is closed once no layout is left.
OrderVerificationPage::~OrderVerificationPage() {
    delete desk_;
    desk_ = nullptr;
    delete mobile_;
    mobile_ = nullptr;
    bloc_->close();
}

// Switching to the narrow layout detaches the controller, and switching back attaches it again, so
// the bloc moves the pager only while the table is the layout shown.
void OrderVerificationPage::layoutShown(bool narrow) {
    // a verification moves the table's pager back to page 1; the cards reload by themselves
    bloc_->attachController(narrow ? nullptr : desk_->controller());
}

QWidget* buildOrderVerificationRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<OrderVerificationRouteArgs>(route, OrderVerificationRouteArgs::kHasDefault);
    // Without route arguments showAllStatus is false, and the remaining parameters keep their
    // defaults. The page is created without a parent, so the caller has to take ownership.
    return new OrderVerificationPage({.showAllStatus = args && args->showAllStatus});
}

}  // namespace pos_module
