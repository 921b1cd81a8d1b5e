/*
 * Lists stock transfers as cards under a search bar and a header with their count and total
 * expense, with an add button for users who have the permission. Searching, filtering, refreshing
 * and loading more are sent to the bloc as events, and its states return through the stream to
 * render. There the new keys and items are compared with the stored ones to choose between keeping
 * the cards and rebuilding them. buildCard then serves the list from the stored items, so these
 * are updated before the list is.
 */
#include "erp_module/src/presentation/screen/stock/transfer_stock_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "erp_module/src/presentation/model/transfer_stock_status.h"
#include "erp_module/src/presentation/screen/stock/transfer_stock_filter_bottom_sheet.h"
#include "erp_module/src/presentation/screen/stock/transfer_stock_list_item_card.h"
#include "erp_module/src/presentation/widget/stat_card_view.h"
#include "erp_module/src/ui/pavu_search_bar.h"
#include "service_module/src/user/user_open_service.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kTransferPageGap = 8;
constexpr int kTransferPageAddSize = 56;

// A missing user service counts as no permission. The answer is taken once, while the page is
// being built.
bool transferPageCanAdd() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("transfer_add"));
}

// Called before the filter sheet or the create page opens, so that no text field keeps the focus
// behind it.
void transferPageClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace

TransferStockPage::TransferStockPage(QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<TransferStockBloc>()) {
    const core_module::S s;
    setObjectName(QStringLiteral("TransferStockPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new core_module::PavuAppBar({.title = s.transfer_stock()}));

    // Goes into the filter button while still empty; render adds the icon and later replaces it.
    filterIconBox_ = new QWidget;
    auto* iconRow = new QHBoxLayout(filterIconBox_);
    iconRow->setContentsMargins(0, 0, 0, 0);
    filter_ = new core_module::TWElevatedButton(filterIconBox_, {.onTap = [this] { openFilter(); },
                                                                 .padding = QMargins(8, 8, 8, 8),
                                                                 .height = 40,
                                                                 .color = QColor(Qt::transparent)});
    filter_->setAccessibleName(s.filter());
    searchBar_ = new PavuSearchBar({.hintText = s.hint_sales_search(),
                                    .onChanged = [this](const QString& text) { search(text); },
                                    .onSearch = [this](const QString& text) { search(text); },
                                    .trailing = filter_});
    column->addWidget(searchBar_);

    // The order of the two entries is the order in which render passes its values.
    header_ = new StatCardView({{s.total(), QStringLiteral("0")}, {s.total_expense(), QString()}});
    auto* headerBox = new QWidget;
    auto* headerColumn = new QVBoxLayout(headerBox);
    headerColumn->setContentsMargins(16, 0, 16, kTransferPageGap);
    headerColumn->addWidget(header_);
    // The lower padding of 80 matches the add button's height of 56 plus the 24 below it, so the
    // last card can be scrolled out from under the button.
    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildCard(index); },
         .onRefresh = [this] { bloc_->add(bloc_->state().refreshEvent()); },
         .onLoadMore = [this] { bloc_->add(TransferStockLoadMoreEvent{}); },
         .separatorBuilder =
             [](int) {
                 auto* gap = new QWidget;
                 gap->setFixedHeight(kTransferPageGap);
                 return gap;
             },
         .header = headerBox,
         .padding = QMargins(16, 0, 16, 80)});
    column->addWidget(list_, 1);

    if (transferPageCanAdd()) {
        auto* plus = new core_module::AssetImage(QStringLiteral("images/add.svg"), {24, 24}, Qt::white);
        // Given the page as parent but no layout, so it lies over the list. Its place is set in
        // resizeEvent.
        add_ = new core_module::TWElevatedButton(plus,
                                                 {.onTap = [this] { goCreate(); },
                                                  .height = kTransferPageAddSize,
                                                  .width = kTransferPageAddSize,
                                                  .borderRadius = kTransferPageAddSize / 2.0},
                                                 this);
        add_->setObjectName(QStringLiteral("transfer_stock_floating_button"));
        add_->setAccessibleName(s.add());
        add_->raise();
    }

    // render uses the header, icon box and list without checking them, so it runs after all three
    // are made. Calling it directly shows the bloc's current state before the stream brings
    // another.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const TransferStockState& state) { render(state); });
}

// Ending the subscription first keeps a late state from reaching the deleted list. The bloc is
// closed here, and its memory is released afterwards with the other members.
TransferStockPage::~TransferStockPage() {
    states_.cancel();
    delete list_;  // the cards read the items: they go before the bloc
    list_ = nullptr;
    bloc_->close();
}

std::vector<TransferStockListItemCard*> TransferStockPage::cards() const {
    std::vector<TransferStockListItemCard*> built;
    // Cards deleted since they were built have become null and are left out.
    for (const auto& card : cards_)
        if (card) built.push_back(card);
    return built;
}

// Reuses the state's refresh event and overwrites the keyword, whereas applyFilter starts from a
// blank event.
void TransferStockPage::search(const QString& text) {
    auto event = bloc_->state().refreshEvent();
    event.keyword = text.toStdString();
    bloc_->add(std::move(event));
}

void TransferStockPage::openFilter() {
    transferPageClearFocus();
    // The sheet gets a copy of the current filter, so nothing changes in the bloc until a choice
    // comes back.
    const TransferStockState& state = bloc_->state();
    TransferStockFilterBottomSheetData data;
    data.sourceWarehouse = state.sourceWarehouse;
    data.destinationWarehouse = state.destinationWarehouse;
    data.startDateTime = state.startDateTime;
    data.endDateTime = state.endDateTime;
    data.userElect = state.userElect;
    // The state holds a code and the sheet a status. A code that maps to noStatus leaves the field
    // unset, so the sheet opens without a chosen status.
    const TransferStockStatus status = transferStockStatusOf(state.examine);
    if (status != TransferStockStatus::noStatus) data.status = status;
    // Guards against an answer that arrives after the page has been destroyed.
    QPointer<TransferStockPage> self(this);
    TransferStockFilterBottomSheet::show(data, [self](const TransferStockFilterBottomSheetData& chosen) {
        if (self) self->applyFilter(chosen);
    });
}

// Builds the event from nothing, so a field cleared in the sheet does not live on from the old
// filter. The keyword is not part of the sheet's data and has to be carried over from the state.
void TransferStockPage::applyFilter(const TransferStockFilterBottomSheetData& data) {
    TransferStockRefreshEvent event;
    event.keyword = bloc_->state().keyword;
    event.sourceWarehouse = data.sourceWarehouse;
    event.destinationWarehouse = data.destinationWarehouse;
    event.startDateTime = data.startDateTime;
    event.endDateTime = data.endDateTime;
    event.userElect = data.userElect;
    // The reverse of the mapping in openFilter; with no status chosen, examine keeps the event's
    // default.
    if (data.status) event.examine = transferStockStatusCode(*data.status);
    bloc_->add(std::move(event));
}

void TransferStockPage::goCreate() {
    transferPageClearFocus();
    // no order data: a new transfer; the list refreshes through the event bus
    transferStockPush(core_module::PageRouteInfo(QString::fromLatin1(kTransferStockCreateRouteName)));
}

void TransferStockPage::render(const TransferStockState& state) {
    const bool filtered = state.hasFilter();
    const QString icon =
        filtered ? QStringLiteral("images/ic_filter_fill.svg") : QStringLiteral("images/filter.svg");
    // True on the first render as well, since filterIcon_ has no path until then.
    if (icon != filterIcon_) {
        filterIcon_ = icon;
        auto* row = filterIconBox_->layout();
        // Empties the box before the new icon goes in, or the two would sit side by side. The
        // widget is released through the event loop, its layout item at once.
        while (auto* item = row->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        row->addWidget(new core_module::AssetImage(
            icon, {20, 20},
            filtered ? std::optional<QColor>(core_module::R::colorThemeExtension().colors->theme)
                     : std::nullopt));
    }
    header_->setValues({QString::number(state.total),
                        core_module::MoneyFormatter::format(QString::fromStdString(state.totalExpense))});
    // a further page only adds cards; anything else builds them again
    const auto& keys = state.pagingState.keys;
    auto items = state.pagingState.items();
    // Pages must be present, and the old keys and items must both be the start of the new ones.
    // With keys 1, 2 shown, a state with 1, 2, 3 and unchanged first items keeps the cards; a
    // shorter list or a changed item rebuilds them. The size checks come first because std::equal
    // does not test the length of the second range.
    const bool appended = state.pagingState.pages && keys.size() >= shownKeys_.size() &&
                          std::equal(shownKeys_.begin(), shownKeys_.end(), keys.begin()) &&
                          items.size() >= items_.size() &&
                          std::equal(items_.begin(), items_.end(), items.begin());
    shownKeys_ = keys;
    // The old items are needed up to this point for the comparison, and the new ones from the next
    // calls on, when the list may ask for cards.
    items_ = std::move(items);
    // Drops the tracking pointers, not the widgets; reloadItems then makes the list ask for its
    // cards again.
    if (!appended) cards_.clear();
    list_->setPagingState(state.pagingState.snapshot());
    if (!appended) list_->reloadItems();
}

QWidget* TransferStockPage::buildCard(int index) {
    if (index < 0 || index >= int(items_.size())) return nullptr;
    auto* card = new TransferStockListItemCard(items_[std::size_t(index)]);
    // Trims or pads the tracking to exactly this many entries, so the card is stored at its own
    // index. Building index 0 again therefore forgets all the earlier cards; gaps are padded with
    // null.
    cards_.resize(std::size_t(index));
    cards_.emplace_back(card);
    return card;
}

void TransferStockPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button exists just for users with the permission, so there may be nothing to place.
    if (!add_) return;
    // A page 360 wide and 640 high puts the button at 288, 560.
    add_->setGeometry(width() - kTransferPageAddSize - 16, height() - kTransferPageAddSize - 24,
                      kTransferPageAddSize, kTransferPageAddSize);
    add_->raise();
}

}  // namespace erp_module
