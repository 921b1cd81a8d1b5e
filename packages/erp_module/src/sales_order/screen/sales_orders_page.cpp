/*
 * Connects the paged list of sales orders to a SalesBloc. Searching, filtering, refreshing and
 * loading more each add an event to the bloc, and the resulting state comes back through render,
 * which updates the filter icon, the header figures and the cards. Opening or creating an order
 * leaves the bloc alone and pushes a route. The frame has to be built before the page follows the
 * bloc, since render writes to the frame.
 */
#include "erp_module/src/sales_order/screen/sales_orders_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "erp_module/src/sales_order/bloc/sales_bloc.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "service_module/src/user/user_open_service.h"

#include <QApplication>

namespace erp_module {

namespace {

// Without a registered user service the answer is no, so the create buttons stay away.
bool salesPageCanAdd() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("sor_add"));
}

void salesPageClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

// Focus is cleared first, so that a text field on this page does not keep it under the new one.
// Without a navigator the call does nothing more, and the result of the push is dropped: the page
// does not wait for the opened one.
void salesPagePush(const core_module::PageRouteInfo& route) {
    salesPageClearFocus();
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->push(route);
    (void)pushed;
}

// A missing amount is formatted as zero; the header relies on this before the first state arrives.
// `text` is a named variable because the string_view must not outlive its string.
QString salesPageAmount(std::optional<double> amount) {
    const std::string text = data_module::numberText(amount.value_or(0));
    return core_module::formatCurrency(std::string_view(text), {.digitsFlag = true});
}

}  // namespace

SalesOrdersPage::SalesOrdersPage(SaleFilterClock now, QWidget* parent)
    : ErpPagedListFrame(parent), bloc_(std::make_unique<SalesBloc>()), now_(std::move(now)) {
    const erp_module::ErpTexts s;
    setObjectName(QStringLiteral("SalesOrdersPage"));
    // Read once here. A permission that changes while the page is open does not add or remove the
    // create buttons.
    const bool canAdd = salesPageCanAdd();
    emptyView_ = new core_module::ListEmptyView(
        {.text = s.tip_empty_sales(),
         .buttonText = canAdd ? std::optional<QString>(s.create_sales_order()) : std::nullopt,
         .onButtonTap = canAdd ? std::function<void()>([this] { goCreate(); }) : std::function<void()>()});
    buildFrame(
        {.title = s.sales_order(),
         .searchHint = s.hint_sales_search(),
         .onSearch = [this](const QString& text) { search(text); },
         .onFilter = [this] { openFilter(); },
         .header = {{s.total(), QStringLiteral("0")}, {s.total_amount(), salesPageAmount(std::nullopt)}},
         .itemBuilder = [this](int index) { return buildCard(index); },
         .onRefresh = [this] { bloc_->add(bloc_->state().refreshEvent()); },
         .onLoadMore = [this] { bloc_->add(SalesLoadMoreEvent{bloc_->state().customers}); },
         .emptyView = emptyView_,
         .onAdd = canAdd ? std::function<void()>([this] { goCreate(); }) : std::function<void()>(),
         .addName = s.create_sales_order(),
         .addObjectName = QStringLiteral("sales_floating_button")});
    follow<SalesBloc, SalesState>(*bloc_, [this](const SalesState& state) { render(state); });
}

SalesOrdersPage::~SalesOrdersPage() {
    // Must run in the destructor body, while bloc_ and the other members still exist; they are
    // destroyed right after it.
    tearDown(*bloc_);
}

core_module::ListEmptyView* SalesOrdersPage::emptyView() const {
    return emptyView_;
}

// Starts from the state's own refresh event and replaces only the text, so the chosen filter stays
// in force.
void SalesOrdersPage::search(const QString& text) {
    auto event = bloc_->state().refreshEvent();
    event.searchContent = text.toStdString();
    bloc_->add(std::move(event));
}

void SalesOrdersPage::openFilter() {
    salesPageClearFocus();
    const SalesState& state = bloc_->state();
    // The sheet can answer after the page has been deleted, so the callback checks a guarded
    // pointer instead of capturing `this`.
    QPointer<SalesOrdersPage> self(this);
    showSaleFilterBottomSheet(
        static_cast<const SalesListFilter&>(state),
        [self](const SalesListFilter& chosen) {
            if (self) self->applyFilter(chosen);
        },
        now_);
}

// The counterpart of search: the filter is replaced, and the current search text is carried over,
// as the new event would otherwise start without it.
void SalesOrdersPage::applyFilter(const SalesListFilter& data) {
    SalesRefreshEvent event{{data}};
    event.searchContent = bloc_->state().searchContent;
    bloc_->add(std::move(event));
}

void SalesOrdersPage::openOrder(const SaleRecordEntity& record) {
    salesPagePush(salesOrdersDetailRoute(record.id.value_or(0)));
}

void SalesOrdersPage::goCreate() {
    // the editor's own page starts a new order when it gets no arguments
    salesPagePush(core_module::PageRouteInfo(QString::fromLatin1(kSalesOrdersCreationRouteName)));
}

// An unset count or amount appears as zero. The comparison handed to cards_ looks at whole
// records, so a change in any part that their equality covers counts as a difference.
void SalesOrdersPage::render(const SalesState& state) {
    showFilterIcon(state.hasFilter());
    header()->setValues({QString::number(state.total.value_or(0)), salesPageAmount(state.totalAmount)});
    showPaging(state.pagingState.snapshot(),
               cards_.take(state.pagingState, [](const SaleRecordEntity& shown,
                                                 const SaleRecordEntity& next) { return shown == next; }));
}

QWidget* SalesOrdersPage::buildCard(int index) {
    const SaleRecordEntity* item = cards_.item(index);
    if (!item) return nullptr;
    // The tap handler keeps its own copy of the record, since `item` points to data held by
    // cards_, which a later state can replace while the card is still on screen.
    const SaleRecordEntity record = *item;
    QPointer<SalesOrdersPage> self(this);
    return cards_.hold(index,
                       new SaleItemView(SaleItemViewModel::fromSaleRecord(record), {.onTap = [self, record] {
                                            if (self) self->openOrder(record);
                                        }}));
}

}  // namespace erp_module
