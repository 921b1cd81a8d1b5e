/*
 * Shows one customer's sale records as a paged list, with an empty view that may offer to create
 * an order. Two streams drive it: the list's own bloc feeds the rows, while the borrowed detail
 * bloc decides what the empty view offers. The bloc starts with a customer that has nothing but
 * its id set, and each refresh and load-more event carries that same filter again. Taps leave
 * through the navigator, either to the tapped order or to the creation form set up for this
 * customer.
 */
#include "erp_module/src/sales_order/screen/customer_transaction.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/customer/bloc/customer_detail_bloc.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_item_status_text.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "erp_module/src/sales_order/bloc/sales_bloc.h"
#include "erp_module/src/sales_order/screen/sales_orders_creation_route.h"
#include "erp_module/src/ui/erp_divider.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

void customerTransactionPush(core_module::PageRouteInfo route) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a registered navigator the tap does nothing and no message appears.
    if (!navigator) return;
    auto pushed = navigator->push(std::move(route));
    (void)pushed;
}

// The list's filter: the customer by its id alone.
CustomerEntity customerTransactionFilter(int64_t id) {
    CustomerEntity customer;
    customer.id = id;
    return customer;
}

// A customer that is not loaded, or whose state is unset, counts as not trading. With state true
// and auditStatus 0 the answer is false as well; both conditions must hold.
bool customerTransactionTrades(const CustomerDetailState& detail) {
    return detail.customer && detail.customer->state.value_or(false) && detail.customer->auditStatus == 1;
}

}  // namespace

CustomerTransactionItem::CustomerTransactionItem(const SaleRecordEntity& record, std::function<void()> onTap,
                                                 QWidget* parent)
    : QWidget(parent) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    const auto model = SaleItemViewModel::fromSaleRecord(record);
    number_ = QString::fromStdString(model.documentNumber);
    std::optional<QString> symbol;
    // A missing symbol and an empty one end up the same, as nullopt, so the formatter has one case
    // to handle.
    if (model.currencySymbol && !model.currencySymbol->empty())
        symbol = QString::fromStdString(*model.currencySymbol);
    amount_ = core_module::formatCurrency(std::string_view(model.amountText),
                                          {.currencySymbol = symbol, .digitsFlag = false});

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("customerTransactionRow"));
    content->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white background on the row itself; a bare rule would also reach
    // its child widgets.
    content->setStyleSheet(QStringLiteral("#customerTransactionRow { background: white; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    auto* first = new QHBoxLayout;
    // The stretch of 1 gives the number all spare width, which pushes the amount to the far end of
    // the row.
    first->addWidget(new core_module::TextView(number_, style.bodyMedium.bold()), 1);
    first->addWidget(new core_module::TextView(amount_, style.bodyMedium.bold()));
    column->addLayout(first);
    column->addWidget(
        new core_module::TextView(core_module::leftToRightRun(QString::fromStdString(model.dateText)),
                                  style.bodySmall.withColor(colors.text3)));
    column->addWidget(new SaleItemStatusText(model, false));

    // The detector wraps the whole row, so a tap anywhere on it counts. The number and amount are
    // repeated as accessible texts because the detector is the element that gets activated.
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("customerTransactionItem"));
    tap->setAccessibleName(number_);
    tap->setAccessibleDescription(amount_);
    tap->setChild(content);
    tap->setOnTap(std::move(onTap));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

// `detail` is kept by reference and must outlive this widget. The list and the empty view's box
// have to exist before the two render calls at the end, which write into them.
CustomerTransaction::CustomerTransaction(CustomerDetailBloc& detail, QWidget* parent)
    : QWidget(parent),
      detail_(detail),
      bloc_(std::make_unique<SalesBloc>(customerTransactionFilter(detail.customerId()))) {
    setObjectName(QStringLiteral("customerTransaction"));
    // The list keeps this holder as its empty view for good; renderEmpty() swaps the content
    // inside it, so the list need not be told.
    auto* emptyHolder = new QWidget;
    emptyBox_ = new QVBoxLayout(emptyHolder);
    emptyBox_->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const auto filter = std::vector<CustomerEntity>{customerTransactionFilter(detail.customerId())};
    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildRow(index); },
         .onRefresh =
             [this, filter] {
                 SalesRefreshEvent event;
                 event.customers = filter;
                 bloc_->add(std::move(event));
             },
         .onLoadMore = [this, filter] { bloc_->add(SalesLoadMoreEvent{filter}); },
         .separatorBuilder = [](int) -> QWidget* { return erpDivider(); },
         .emptyView = emptyHolder});
    list_->setObjectName(QStringLiteral("customerTransactionList"));
    column->addWidget(list_);
    // Both current states are drawn right away, so the tab has content even if neither bloc emits
    // again.
    renderEmpty(detail_.state());
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const SalesState& state) { render(state); });
    detailStates_ = detail_.stream().listen([this](const CustomerDetailState& state) { renderEmpty(state); });
}

// The subscriptions end before the bloc closes, so no late state reaches a widget being torn down.
// The detail bloc is borrowed and stays open.
CustomerTransaction::~CustomerTransaction() {
    states_.cancel();
    detailStates_.cancel();
    bloc_->close();
}

void CustomerTransaction::render(const SalesState& state) {
    // The rows take the new state first, because buildRow() reads from them whenever the list asks
    // for an item. If the state did not merely append, rows already built may show old records, so
    // the list builds them again.
    const bool appended = rows_.take(state.pagingState);
    list_->setPagingState(state.pagingState.snapshot());
    if (!appended) list_->reloadItems();
}

void CustomerTransaction::renderEmpty(const CustomerDetailState& detail) {
    const bool offersCreate = customerTransactionTrades(detail);
    // Most detail changes leave the answer as it was and stop here. The first call gets past this
    // check, as there is no empty view yet.
    if (empty_ && offersCreate == emptyOffersCreate_) return;
    // Deletion waits for the event loop, so the old view is not destroyed while one of its own
    // events is being handled.
    if (empty_) empty_->deleteLater();
    const auto s = erp_module::ErpTexts::current();
    emptyOffersCreate_ = offersCreate;
    empty_ = new core_module::ListEmptyView(
        {.text = s.tip_empty_sales(),
         .buttonText = offersCreate ? std::optional<QString>(s.create_sales_order()) : std::nullopt,
         .onButtonTap =
             offersCreate ? std::function<void()>([this] { create(); }) : std::function<void()>()});
    emptyBox_->addWidget(empty_);
}

QWidget* CustomerTransaction::buildRow(int index) {
    const SaleRecordEntity* record = rows_.item(index);
    if (!record) return nullptr;
    // The id is copied into the tap handler, since the record pointer need not stay valid once the
    // rows take another state.
    const int64_t id = record->id.value_or(0);
    return rows_.hold(index, new CustomerTransactionItem(
                                 *record, [id] { customerTransactionPush(salesOrdersDetailRoute(id)); }));
}

void CustomerTransaction::create() {
    // The customer is read at the moment of the tap, so the form gets the latest loaded data and
    // not what was there when the button was made.
    const auto& customer = detail_.state().customer;
    if (!customer) return;
    SalesOrdersCreationRouteArgs creation;
    creation.param.panel = salesOrdersCreationFor(*customer);
    customerTransactionPush(core_module::argsRoute(kSalesOrdersCreationRouteName, std::move(creation)));
}

}  // namespace erp_module
