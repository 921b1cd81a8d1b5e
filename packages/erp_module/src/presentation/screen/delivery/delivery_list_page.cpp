/*
 * Shows a searchable, filterable and paged list of delivery orders under a header with their count
 * and total amount. User actions and bus events become refresh or load-more events for the bloc,
 * and its states come back through render(). That method stores the items which buildRow() reads
 * when the list asks for a row, so items_, shownKeys_ and rows_ have to change together there.
 * Detail and creation open as routes, and saved changes are heard of through the event hub.
 */
#include "erp_module/src/presentation/screen/delivery/delivery_list_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/presentation/bloc/delivery/delivery_list_bloc.h"
#include "erp_module/src/presentation/bloc/delivery/delivery_list_filter_snapshot.h"
#include "erp_module/src/presentation/bloc/sales/sales_events.h"
#include "erp_module/src/presentation/model/sale_item_view_model.h"
#include "erp_module/src/presentation/widget/delivery/delivery_list_filter_bottom_sheet.h"
#include "erp_module/src/presentation/widget/sales/sale_item_view.h"
#include "erp_module/src/presentation/widget/stat_card_view.h"
#include "erp_module/src/router/sales_document_routes.h"
#include "erp_module/src/ui/pavu_search_bar.h"
#include "service_module/src/user/user_open_service.h"

#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kDeliveryPageGap = 8;
constexpr int kDeliveryPageAddSize = 56;

// Creating a delivery order is the delivery right, not the sales-order one.
bool deliveryPageCanAdd() {
    // Without a registered user service the answer is false, and the page then has no add button.
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("sell_add"));
}

// Called before a sheet or another page opens, so that the search field does not keep the keyboard
// focus behind it.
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
    : QWidget(parent), bloc_(std::make_unique<DeliveryListBloc>()) {
    const core_module::S s;
    setObjectName(QStringLiteral("DeliveryListPage"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new core_module::PavuAppBar({.title = s.more_deliveries()}));

    auto* filterIcon = new core_module::AssetImage(QStringLiteral("images/filter.svg"), {20, 20});
    filter_ = new core_module::TWElevatedButton(filterIcon, {.onTap = [this] { openFilter(); },
                                                             .padding = QMargins(8, 8, 8, 8),
                                                             .height = 40,
                                                             .width = 40,
                                                             .color = QColor(Qt::transparent)});
    filter_->setAccessibleName(s.filter());
    // Both callbacks lead to search(), so a plain change of the text already asks the bloc for a
    // refresh. The filter button is handed in as the trailing widget and is therefore created
    // first.
    searchBar_ = new PavuSearchBar({.hintText = s.hint_delivery_list_search(),
                                    .onChanged = [this](const QString& text) { search(text); },
                                    .onSearch = [this](const QString& text) { search(text); },
                                    .trailing = filter_});
    column->addWidget(searchBar_);

    // These values are placeholders; the render() call near the end of the constructor replaces
    // them.
    header_ = new StatCardView({{s.sale_total(), QStringLiteral("0")}, {s.total_amount(), QString()}});
    auto* headerBox = new QWidget;
    auto* headerColumn = new QVBoxLayout(headerBox);
    headerColumn->setContentsMargins(16, 0, 16, kDeliveryPageGap);
    headerColumn->addWidget(header_);
    // The bottom padding of 80 is the add button's 56 plus its 24 margin, so the last row can
    // scroll clear of it. The callbacks hold a plain `this`, so the list must not call them once
    // the page's members are gone.
    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildRow(index); },
         .onRefresh = [this] { refreshKeepingKeyword(); },
         .onLoadMore = [this] { bloc_->add(DeliveryListLoadMore{}); },
         .separatorBuilder =
             [](int) {
                 auto* gap = new QWidget;
                 gap->setFixedHeight(kDeliveryPageGap);
                 return gap;
             },
         .emptyView = new core_module::ListEmptyView({.text = s.tip_empty_delivery_list()}),
         .header = headerBox,
         .padding = QMargins(16, 0, 16, 80)});
    column->addWidget(list_, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    if (deliveryPageCanAdd()) {
        auto* plus = new core_module::AssetImage(QStringLiteral("images/add.svg"), {32, 32}, Qt::white);
        // The button is a child of the page and sits in no layout: it floats over the list, and
        // resizeEvent() has to place it. A radius of 56 / 2 = 28 turns the square into a circle.
        add_ = new core_module::TWElevatedButton(plus,
                                                 {.onTap = [this] { createDelivery(); },
                                                  .height = kDeliveryPageAddSize,
                                                  .width = kDeliveryPageAddSize,
                                                  .borderRadius = kDeliveryPageAddSize / 2.0},
                                                 this);
        add_->setObjectName(QStringLiteral("delivery_list_fab"));
        add_->setAccessibleName(s.add());
        add_->raise();
    }

    // Shows the state the bloc already holds; header_ and list_ must exist by now, since render()
    // uses both unchecked.
    render(bloc_->state());
    subscriptions_.push_back(
        bloc_->stream().listen([this](const DeliveryListState& state) { render(state); }));
    subscriptions_.push_back(core_module::EventHub::on<DeliveryOrdersEditSuccessEvent>().listen(
        [this](const DeliveryOrdersEditSuccessEvent&) { refreshKeepingKeyword(); }));
    subscriptions_.push_back(core_module::EventHub::on<DeliveryOrdersCreateSuccessEvent>().listen(
        [this](const DeliveryOrdersCreateSuccessEvent&) { refreshKeepingKeyword(); }));
}

DeliveryListPage::~DeliveryListPage() {
    // Cancelled first, so that no state or bus event reaches render() or the bloc while the page
    // is being taken apart.
    for (auto& subscription : subscriptions_) subscription.cancel();
    delete list_;  // the rows read the items: they go before the bloc
    list_ = nullptr;
    bloc_->close();
}

// A QPointer turns null when its row widget is destroyed, and such entries are left out, so a
// position in the result need not be the index in the list.
std::vector<SaleItemView*> DeliveryListPage::rows() const {
    std::vector<SaleItemView*> built;
    for (const auto& row : rows_)
        if (row) built.push_back(row);
    return built;
}

// Passes the current keyword along, so a pull to refresh or a bus event does not drop the user's
// search.
void DeliveryListPage::refreshKeepingKeyword() {
    bloc_->add(DeliveryListRefresh{.searchContent = bloc_->state().searchContent});
}

void DeliveryListPage::search(const QString& text) {
    bloc_->add(DeliveryListRefresh{.searchContent = text});
}

void DeliveryListPage::openFilter() {
    deliveryPageClearFocus();
    // The sheet may report its choice after the page is gone; the QPointer is null then and the
    // choice is ignored.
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

void DeliveryListPage::openDetail(const SaleRecordEntity& record) {
    deliveryPageClearFocus();
    // A record without an id has no detail to open, so the tap only clears the focus.
    if (!record.id) return;
    deliveryPagePush(deliveryOrderDetailRoute(*record.id));
}

void DeliveryListPage::render(const DeliveryListState& state) {
    header_->setValues(
        {QString::number(state.total), core_module::formatCurrency(std::string_view(state.totalAmount))});
    // a further page only adds rows; anything else builds them again
    const auto& keys = state.pagingState.keys;
    auto items = state.pagingState.items();
    // True when the old keys and items are a prefix of the new ones: 20 items shown and 40
    // arriving with the same first 20 keep their rows, while one changed item among those 20
    // rebuilds all. An identical state also counts, and so does a first page after an empty list.
    // The size checks come before std::equal because it would otherwise read past the end of a
    // shorter new list.
    const bool appended = state.pagingState.pages && keys.size() >= shownKeys_.size() &&
                          std::equal(shownKeys_.begin(), shownKeys_.end(), keys.begin()) &&
                          items.size() >= items_.size() &&
                          std::equal(items_.begin(), items_.end(), items.begin());
    // Stored before the list hears of the new state, because buildRow() takes its records from
    // items_.
    shownKeys_ = keys;
    items_ = std::move(items);
    if (!appended) rows_.clear();
    list_->setPagingState(state.pagingState.snapshot());
    if (!appended) list_->reloadItems();
}

QWidget* DeliveryListPage::buildRow(int index) {
    // An index beyond the stored items yields no widget instead of reading outside the vector.
    if (index < 0 || index >= int(items_.size())) return nullptr;
    // Copied, because the tap handler outlives this call and render() replaces items_ with each
    // state.
    const SaleRecordEntity record = items_[std::size_t(index)];
    QPointer<DeliveryListPage> self(this);
    auto* row = new SaleItemView(SaleItemViewModel::fromSaleRecord(record),
                                 {.showAll = true, .onTap = [self, record] {
                                      if (self) self->openDetail(record);
                                  }});
    // Cuts off the entries from this index on, so that a row built again replaces its old entry.
    // Building row 3 leaves entries 0 to 2 and adds the new one as entry 3.
    rows_.resize(std::size_t(index));
    rows_.emplace_back(row);
    return row;
}

void DeliveryListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!add_) return;
    // Keeps the button 16 from the right edge and 24 from the bottom: on a page of 400 x 800 its
    // corner is at 400 - 56 - 16 = 328 and 800 - 56 - 24 = 720.
    add_->setGeometry(width() - kDeliveryPageAddSize - 16, height() - kDeliveryPageAddSize - 24,
                      kDeliveryPageAddSize, kDeliveryPageAddSize);
    add_->raise();
}

}  // namespace erp_module
