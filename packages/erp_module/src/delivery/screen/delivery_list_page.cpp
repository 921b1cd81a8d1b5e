/*
 * Shows delivery orders as a paged list whose data lives in DeliveryListBloc. Searching,
 * filtering, pulling to refresh and loading more add events to the bloc, and each state it sends
 * back goes through render(), which updates the header totals and hands the records to rows_
 * before the frame asks buildRow() for widgets. Created and edited orders arrive as bus events and
 * restart the list through the same refresh. Other pages are opened through the navigator, and
 * nothing is awaited from them.
 */
#include "erp_module/src/delivery/screen/delivery_list_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/delivery/bloc/delivery_list_bloc.h"
#include "erp_module/src/delivery/bloc/delivery_list_filter_snapshot.h"
#include "erp_module/src/delivery/widget/delivery_list_filter_bottom_sheet.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_item_view.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "service_module/src/user/user_open_service.h"

#include <QApplication>

namespace erp_module {

namespace {

// Creating a delivery order is the delivery right, not the sales-order one.
bool deliveryPageCanAdd() {
    // Without a registered user service the answer is no, so creating is not offered while the
    // rights are unknown.
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("sell_add"));
}

void deliveryPageClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

void deliveryPagePush(core_module::PageRouteInfo route) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->push(std::move(route));
    (void)pushed;  // the list hears of changes through the bus events
}

}  // namespace

DeliveryListPage::DeliveryListPage(QWidget* parent)
    : ErpPagedListFrame(parent), bloc_(std::make_unique<DeliveryListBloc>()) {
    const erp_module::ErpTexts s;
    setObjectName(QStringLiteral("DeliveryListPage"));
    // The right to create is read once, here: a permission that changes later does not add or
    // remove the button on a page already built.
    buildFrame({.title = s.more_deliveries(),
                .searchHint = s.hint_delivery_list_search(),
                .onSearch = [this](const QString& text) { search(text); },
                .onFilter = [this] { openFilter(); },
                .header = {{s.sale_total(), QStringLiteral("0")}, {s.total_amount(), QString()}},
                .itemBuilder = [this](int index) { return buildRow(index); },
                .onRefresh = [this] { refreshKeepingKeyword(); },
                .onLoadMore = [this] { bloc_->add(DeliveryListLoadMore{}); },
                .emptyView = new core_module::ListEmptyView({.text = s.tip_empty_delivery_list()}),
                .onAdd = deliveryPageCanAdd() ? std::function<void()>([this] { createDelivery(); })
                                              : std::function<void()>(),
                .addName = s.add(),
                .addObjectName = QStringLiteral("delivery_list_fab")});
    // render() writes to the header, so the states are followed only after buildFrame() has run.
    follow<DeliveryListBloc, DeliveryListState>(*bloc_,
                                                [this](const DeliveryListState& state) { render(state); });
    busEvents_.push_back(core_module::EventHub::on<DeliveryOrdersEditSuccessEvent>().listen(
        [this](const DeliveryOrdersEditSuccessEvent&) { refreshKeepingKeyword(); }));
    busEvents_.push_back(core_module::EventHub::on<DeliveryOrdersCreateSuccessEvent>().listen(
        [this](const DeliveryOrdersCreateSuccessEvent&) { refreshKeepingKeyword(); }));
}

DeliveryListPage::~DeliveryListPage() {
    // The bus handlers hold a bare this, so they are cancelled before the page goes. The bloc is
    // torn down here too, while bloc_ still exists, since members are destroyed only after this
    // body.
    for (auto& subscription : busEvents_) subscription.cancel();
    tearDown(*bloc_);
}

std::vector<SaleItemView*> DeliveryListPage::rows() const {
    return rows_.cards();
}

void DeliveryListPage::refreshKeepingKeyword() {
    // The keyword comes from the bloc's state, not from the search field, so a refresh repeats the
    // search the list is showing. The filters are left unset, which keeps the current ones.
    bloc_->add(DeliveryListRefresh{.searchContent = bloc_->state().searchContent});
}

void DeliveryListPage::search(const QString& text) {
    bloc_->add(DeliveryListRefresh{.searchContent = text});
}

void DeliveryListPage::openFilter() {
    deliveryPageClearFocus();
    // The sheet's callback may run after this page is gone; the guarded pointer is then null and
    // the chosen filters are dropped.
    QPointer<DeliveryListPage> self(this);
    DeliveryListFilterBottomSheet::show(bloc_->state().filters(),
                                        [self](std::shared_ptr<const DeliveryListFilterSnapshot> chosen) {
                                            if (self) self->applyFilter(std::move(chosen));
                                        });
}

void DeliveryListPage::applyFilter(std::shared_ptr<const DeliveryListFilterSnapshot> snapshot) {
    bloc_->add(DeliveryListRefresh{.filters = std::move(snapshot)});  // the keyword stays
}

void DeliveryListPage::createDelivery() {
    deliveryPageClearFocus();
    // a blank delivery order; the list hears of the saved one through the bus
    deliveryPagePush(core_module::PageRouteInfo(QString::fromLatin1(kDeliveryCreationRouteName)));
}

void DeliveryListPage::openDetail(const DeliveryInfoForm& record) {
    deliveryPageClearFocus();
    // A record without an id has no detail page to open, so the tap ends here.
    if (!record.id) return;
    deliveryPagePush(deliveryOrderDetailRoute(*record.id));
}

void DeliveryListPage::render(const DeliveryListState& state) {
    // The values follow the order of the header cells given to buildFrame(): the count first, then
    // the amount.
    header()->setValues(
        {QString::number(state.total), core_module::formatCurrency(std::string_view(state.totalAmount))});
    // The new records must be in rows_ before showPaging(), because buildRow() looks them up there
    // by index. Records are compared whole, with ==, so a changed field counts as a different
    // record even under the same id.
    const bool appended =
        rows_.take(state.pagingState,
                   [](const DeliveryInfoForm& shown, const DeliveryInfoForm& next) { return shown == next; });
    showPaging(state.pagingState.snapshot(), appended);
}

QWidget* DeliveryListPage::buildRow(int index) {
    const DeliveryInfoForm* item = rows_.item(index);
    if (!item) return nullptr;
    QPointer<DeliveryListPage> self(this);
    // The tap keeps its own copy of the record: item points into rows_, whose contents are
    // replaced by later states.
    auto* row = new SaleItemView(SaleItemViewModel::fromSaleRecord(*item),
                                 {.showAll = true, .onTap = [self, record = *item] {
                                      if (self) self->openDetail(record);
                                  }});
    return rows_.hold(index, row);
}

}  // namespace erp_module
