/*
 * Connects the transfer list's frame to its bloc. User actions (search, filter, refresh, load
 * more) become events on the bloc, and each state that comes back goes through render(), which
 * updates the filter icon, the header totals and the paged cards. Keyword and filter values live
 * in the bloc's state and not in the page, so each action starts from that state and has to carry
 * over the parts it does not change.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/router/route.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_filter_bottom_sheet.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_list_item_card.h"
#include "erp_module/src/stock_transfer/vo/transfer_stock_status.h"
#include "erp_module/src/ui/erp_route_push.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "service_module/src/user/user_open_service.h"

#include <QApplication>

namespace erp_module {

namespace {

// Without a registered user service the answer is no, so the add button is left out rather than
// offered without a known permission.
bool transferPageCanAdd() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("transfer_add"));
}

void transferPageClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace

// The add permission is read once, while the frame is built: a permission that changes later does
// not show or hide the button on an open page. An empty onAdd function stands for no permission.
TransferStockPage::TransferStockPage(QWidget* parent)
    : ErpPagedListFrame(parent), bloc_(std::make_unique<TransferStockBloc>()) {
    const erp_module::ErpTexts s;
    setObjectName(QStringLiteral("TransferStockPage"));
    buildFrame({.title = s.transfer_stock(),
                .searchHint = s.hint_sales_search(),
                .onSearch = [this](const QString& text) { search(text); },
                .onFilter = [this] { openFilter(); },
                .header = {{s.total(), QStringLiteral("0")}, {s.total_expense(), QString()}},
                .itemBuilder = [this](int index) { return buildCard(index); },
                .onRefresh = [this] { bloc_->add(bloc_->state().refreshEvent()); },
                .onLoadMore = [this] { bloc_->add(TransferStockLoadMoreEvent{}); },
                .onAdd = transferPageCanAdd() ? std::function<void()>([this] { goCreate(); })
                                              : std::function<void()>(),
                .addName = s.add(),
                .addObjectName = QStringLiteral("transfer_stock_floating_button")});
    // Follows the bloc after buildFrame(), because render() writes to the header and the list that
    // the frame creates.
    follow<TransferStockBloc, TransferStockState>(*bloc_,
                                                  [this](const TransferStockState& state) { render(state); });
}

TransferStockPage::~TransferStockPage() {
    // Has to run in this destructor: bloc_ and cards_ belong to this class and are gone by the
    // time the base class destructor runs.
    tearDown(*bloc_);
}

// Starts from the state's own refresh event and replaces just the keyword, so the search does not
// start from an empty filter.
void TransferStockPage::search(const QString& text) {
    auto event = bloc_->state().refreshEvent();
    event.keyword = text.toStdString();
    bloc_->add(std::move(event));
}

void TransferStockPage::openFilter() {
    transferPageClearFocus();
    const TransferStockState& state = bloc_->state();
    TransferStockFilterBottomSheetData data;
    data.sourceWarehouse = state.sourceWarehouse;
    data.destinationWarehouse = state.destinationWarehouse;
    data.startDateTime = state.startDateTime;
    data.endDateTime = state.endDateTime;
    data.userElect = state.userElect;
    const TransferStockStatus status = transferStockStatusOf(state.examine);
    // noStatus is passed as an empty optional, so the sheet opens without a chosen status instead
    // of with a status called none.
    if (status != TransferStockStatus::noStatus) data.status = status;
    // The sheet can outlive the page; the callback checks the pointer before it touches the page.
    QPointer<TransferStockPage> self(this);
    TransferStockFilterBottomSheet::show(data, [self](const TransferStockFilterBottomSheetData& chosen) {
        if (self) self->applyFilter(chosen);
    });
}

// Builds a new event, so a value left empty in the sheet clears that filter: after Reset and
// Confirm no filter value is set. The keyword is not part of the sheet and is copied from the
// state, or confirming a filter would drop the search.
void TransferStockPage::applyFilter(const TransferStockFilterBottomSheetData& data) {
    TransferStockRefreshEvent event;
    event.keyword = bloc_->state().keyword;
    event.sourceWarehouse = data.sourceWarehouse;
    event.destinationWarehouse = data.destinationWarehouse;
    event.startDateTime = data.startDateTime;
    event.endDateTime = data.endDateTime;
    event.userElect = data.userElect;
    // Without a chosen status, examine keeps the event's default.
    if (data.status) event.examine = transferStockStatusCode(*data.status);
    bloc_->add(std::move(event));
}

void TransferStockPage::goCreate() {
    transferPageClearFocus();
    // no order data: a new transfer; the list refreshes through the event bus
    erpPushDeclared(core_module::PageRouteInfo(QString::fromLatin1(kTransferStockCreateRouteName)));
}

void TransferStockPage::render(const TransferStockState& state) {
    showFilterIcon(state.hasFilter());
    header()->setValues({QString::number(state.total),
                         core_module::MoneyFormatter::format(QString::fromStdString(state.totalExpense))});
    // The cards take the new paging state before showPaging(), since buildCard() reads its records
    // from cards_. The comparison by value tells take() whether a record already shown is still
    // the same; its result goes on to the list as the appended flag.
    const bool appended =
        cards_.take(state.pagingState, [](const TransferStockRecordEntity& shown,
                                          const TransferStockRecordEntity& next) { return shown == next; });
    showPaging(state.pagingState.snapshot(), appended);
}

// An index without a record gives no widget. The new card is registered with cards_, which is also
// where cards() finds it.
QWidget* TransferStockPage::buildCard(int index) {
    const TransferStockRecordEntity* item = cards_.item(index);
    if (!item) return nullptr;
    return cards_.hold(index, new TransferStockListItemCard(*item));
}

}  // namespace erp_module
