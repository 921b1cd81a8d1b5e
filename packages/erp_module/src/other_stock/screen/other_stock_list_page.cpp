/*
 * Connects the frame's controls to the list bloc and the bloc's states back to the frame. Search,
 * filter, refresh and load-more become events; each state comes back through render(), which sets
 * the icon and totals and hands the rows to cards_, from which buildCard() makes the widgets.
 * Creating and opening a document go through routes instead. A saved document of the same kind
 * arrives over the event hub and triggers a plain refresh. Callbacks that may outlive the page
 * hold a QPointer to it.
 */
#include "erp_module/src/other_stock/screen/other_stock_list_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/other_stock/bloc/other_stock_order_create_or_edit_event.h"
#include "erp_module/src/other_stock/screen/other_stock_filter_bottom_sheet.h"
#include "erp_module/src/other_stock/screen/other_stock_routes.h"
#include "erp_module/src/ui/erp_route_push.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "service_module/src/user/user_open_service.h"

#include <QApplication>
#include <QPointer>

namespace erp_module {

namespace {

// Without a registered user service the answer is no. The constructor asks once, so a permission
// that changes later shows up with the next page built.
bool otherStockPageCanAdd(const OtherStockDocumentType& type) {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(isOtherStockIn(type) ? QStringLiteral("entry_add")
                                                                 : QStringLiteral("extry_add"));
}

// focusWidget() is null when nothing in the application has the keyboard focus.
void otherStockPageClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

// An empty total and the "--" placeholder are not amounts, so they bypass the currency formatter.
QString otherStockTotalShown(const QString& total) {
    if (total.isEmpty() || total == QStringLiteral("--")) return QStringLiteral("--");
    return core_module::formatCurrency(total);
}

}  // namespace

OtherStockListPage::OtherStockListPage(OtherStockDocumentType type, QWidget* parent)
    : ErpPagedListFrame(parent), type_(type), bloc_(std::make_unique<OtherStockListBloc>(type)) {
    const erp_module::ErpTexts s;
    const bool stockIn = isOtherStockIn(type_);
    setObjectName(stockIn ? QStringLiteral("OtherStockInListPage") : QStringLiteral("OtherStockOutListPage"));
    // The frame has to exist before follow(), because render() writes to its header and filter
    // icon. Without the add permission onAdd is an empty function, not one that refuses.
    buildFrame(
        {.title = stockIn ? s.other_stock_in() : s.other_stock_out(),
         .searchHint = stockIn ? s.hint_other_stock_in_search() : s.hint_other_stock_out_search(),
         .onSearch = [this](const QString& text) { search(text); },
         .onFilter =
             [this] {
                 auto opening = openFilter();
                 (void)opening;  // runs until the sheet closes
             },
         .header = {{s.total_amount(), QStringLiteral("--")}, {s.total_expense(), QStringLiteral("--")}},
         .itemBuilder = [this](int index) { return buildCard(index); },
         .onRefresh = [this] { bloc_->add(OtherStockListRefreshEvent{}); },
         .onLoadMore = [this] { bloc_->add(OtherStockListLoadMoreEvent{}); },
         .onAdd = otherStockPageCanAdd(type_) ? std::function<void()>([this] { goCreate(); })
                                              : std::function<void()>(),
         .addName = s.add(),
         .addObjectName = QStringLiteral("other_stock_floating_button")});
    // Subscribed before the first refresh is added, so the states of that load reach render().
    follow<OtherStockListBloc, OtherStockListState>(
        *bloc_, [this](const OtherStockListState& state) { render(state); });
    bloc_->add(OtherStockListRefreshEvent{});
    // The listener captures the bare page pointer, which is why the destructor cancels the
    // subscription.
    saved_ = core_module::EventHub::on<OtherStockOrderCreateOrEditEvent>().listen(
        [this](const OtherStockOrderCreateOrEditEvent& event) {
            // the other kind's documents are another list's; filter and keyword stay
            if (isOtherStockIn(event.type) == isOtherStockIn(type_)) bloc_->add(OtherStockListRefreshEvent{});
        });
}

// The hub goes first, so no save event can add to a bloc being torn down. tearDown() has to run
// here and not in the base destructor, which starts after bloc_ is already destroyed.
OtherStockListPage::~OtherStockListPage() {
    saved_.cancel();
    tearDown(*bloc_);
}

// Clearing the search field sends an empty keyword, which differs from the unset one applyFilter()
// sends. The filter is left unset, so this event speaks for the keyword alone.
void OtherStockListPage::search(const QString& text) {
    bloc_->add(OtherStockListRefreshEvent{.keyword = text.toStdString(), .filter = std::nullopt});
}

// The sheet gets its own copy of the current filter, so edits there do not touch the bloc's state.
// The confirm callback checks the QPointer because the page may be gone by then, and nothing after
// the await uses the page.
QCoro::Task<> OtherStockListPage::openFilter() {
    otherStockPageClearFocus();
    QPointer<OtherStockListPage> self(this);
    auto shown =
        OtherStockFilterBottomSheet::show(type_, bloc_->state().filter, [self](OtherStockFilterData filter) {
            if (self) self->applyFilter(filter);
        });
    co_await std::move(shown);
}

// The event's keyword stays unset; the filter carries a keyword field of its own.
void OtherStockListPage::applyFilter(const OtherStockFilterData& filter) {
    bloc_->add(OtherStockListRefreshEvent{.keyword = std::nullopt, .filter = filter});
}

void OtherStockListPage::goCreate() {
    otherStockPageClearFocus();
    erpPushDeclared(otherStockEditRoute(type_, OtherStockPanelCreation{}));
}

void OtherStockListPage::openDetail(int64_t id) {
    erpPushDeclared(otherStockDetailRoute(type_, id));
}

// take() compares the new rows with the shown ones and reports whether they were merely appended,
// which showPaging() needs. It must run before showPaging(), since buildCard() reads its rows from
// cards_.
void OtherStockListPage::render(const OtherStockListState& state) {
    showFilterIcon(state.filter.isActive());
    header()->setValues({otherStockTotalShown(state.totalAmount), otherStockTotalShown(state.totalExpenses)});
    const bool appended =
        cards_.take(state.pagingState, [](const OtherStockListItemViewModel& shown,
                                          const OtherStockListItemViewModel& next) { return shown == next; });
    showPaging(state.pagingState.snapshot(), appended);
}

// An index without a row yields null. hold() registers the new card under its index, which is how
// cards() can list it, and the card keeps its own copy of the item.
QWidget* OtherStockListPage::buildCard(int index) {
    const OtherStockListItemViewModel* item = cards_.item(index);
    if (!item) return nullptr;
    QPointer<OtherStockListPage> self(this);
    return cards_.hold(index, new OtherStockListCard(*item, [self](int64_t id) {
                           if (self) self->openDetail(id);
                       }));
}

}  // namespace erp_module
