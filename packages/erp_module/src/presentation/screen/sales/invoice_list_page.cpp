/*
 * Shows invoices as a paged list of cards below a search bar and a header with their count and
 * balance due. Each search, filter choice or refresh sends the bloc one event holding both keyword
 * and filter, so the part that did not change is read from the current state. New states arrive at
 * render, which compares them with what is shown and either lets the list grow or has its cards
 * rebuilt through buildCard. A second subscription, on the event hub, just empties the search bar.
 */
#include "erp_module/src/presentation/screen/sales/invoice_list_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "erp_module/src/presentation/bloc/invoice/invoice_list_refresh_event.h"
#include "erp_module/src/presentation/screen/sales/invoice_list_item_card.h"
#include "erp_module/src/presentation/widget/invoice/invoice_filter_bottom_sheet.h"
#include "erp_module/src/presentation/widget/stat_card_view.h"
#include "erp_module/src/ui/pavu_search_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kInvoicePageGap = 8;

// Ends any text editing before the filter sheet opens; with no focused widget it does nothing.
void invoicePageClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace

InvoiceListPage::InvoiceListPage(QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<InvoiceListBloc>()) {
    const core_module::S s;
    setObjectName(QStringLiteral("InvoiceListPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new core_module::PavuAppBar({.title = s.more_invoices()}));

    // Left empty here; render puts the icon in, and swaps it when the filter starts or stops
    // narrowing the list.
    filterIconBox_ = new QWidget;
    auto* iconRow = new QHBoxLayout(filterIconBox_);
    iconRow->setContentsMargins(0, 0, 0, 0);
    filter_ = new core_module::TWElevatedButton(filterIconBox_, {.onTap = [this] { openFilter(); },
                                                                 .padding = QMargins(10, 10, 10, 10),
                                                                 .height = 40,
                                                                 .width = 40,
                                                                 .color = QColor(Qt::transparent)});
    filter_->setAccessibleName(s.filter());
    searchBar_ = new PavuSearchBar({.hintText = s.invoice_search_hint(),
                                    .onChanged = [this](const QString& text) { search(text); },
                                    .onSearch = [this](const QString& text) { search(text); },
                                    .trailing = filter_});
    column->addWidget(searchBar_);

    // The balance has no text until the render call near the end of the constructor fills it, by
    // position like the count.
    header_ = new StatCardView({{s.sale_total(), QStringLiteral("0")}, {s.balance_due_total(), QString()}});
    auto* headerBox = new QWidget;
    auto* headerColumn = new QVBoxLayout(headerBox);
    headerColumn->setContentsMargins(16, 0, 16, kInvoicePageGap);
    headerColumn->addWidget(header_);
    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildCard(index); },
         .onRefresh =
             [this] {
                 // The event carries both values, so a refresh has to send the current ones back
                 // to keep them.
                 bloc_->add(InvoiceListRefresh{bloc_->state().keyword, bloc_->state().filterData});
             },
         .onLoadMore = [this] { bloc_->add(InvoiceListLoadmore{}); },
         .separatorBuilder =
             [](int) {
                 auto* gap = new QWidget;
                 gap->setFixedHeight(kInvoicePageGap);
                 return gap;
             },
         .header = headerBox,
         .padding = QMargins(16, 0, 16, 16)});
    column->addWidget(list_, 1);

    // Needs the icon box, header and list built above, and shows the bloc's present state before
    // any new one arrives.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const InvoiceListState& state) { render(state); });
    // the bloc drops the keyword on this event; the bar must not keep showing it
    listRefreshes_ = core_module::EventHub::on<InvoiceListRefreshEvent>().listen(
        [this](const InvoiceListRefreshEvent&) { searchBar_->setTextQuietly(QString()); });
}

// Both callbacks hold a plain pointer to the page and touch its widgets, so both subscriptions end
// before the first widget is deleted.
InvoiceListPage::~InvoiceListPage() {
    listRefreshes_.cancel();
    states_.cancel();
    delete list_;  // the cards read the items: they go before the bloc
    list_ = nullptr;
    bloc_->close();
}

std::vector<InvoiceListItemCard*> InvoiceListPage::cards() const {
    std::vector<InvoiceListItemCard*> built;
    for (const auto& card : cards_)
        if (card) built.push_back(card);
    return built;
}

// Keeps the filter and changes the keyword; applyFilter does the reverse.
void InvoiceListPage::search(const QString& text) {
    bloc_->add(InvoiceListRefresh{text.toStdString(), bloc_->state().filterData});
}

void InvoiceListPage::openFilter() {
    invoicePageClearFocus();
    // The sheet can answer after the page has been destroyed, and the choice is then ignored.
    QPointer<InvoiceListPage> self(this);
    InvoiceFilterBottomSheet::show(bloc_->state().filterData, [self](const InvoiceFilterData& chosen) {
        if (self) self->applyFilter(chosen);
    });
}

void InvoiceListPage::applyFilter(const InvoiceFilterData& data) {
    bloc_->add(InvoiceListRefresh{bloc_->state().keyword, data});
}

void InvoiceListPage::render(const InvoiceListState& state) {
    // A filter that is present but narrows nothing gets the plain icon, just as no filter does.
    const bool filtered = state.filterData && state.filterData->narrows();
    const QString icon =
        filtered ? QStringLiteral("images/ic_filter_fill.svg") : QStringLiteral("images/filter.svg");
    if (icon != filterIcon_) {
        filterIcon_ = icon;
        auto* row = filterIconBox_->layout();
        // The layout item and its widget are separate objects: the item is deleted at once, the
        // widget when the event loop next runs.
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
                        core_module::formatCurrency(QString::fromStdString(state.balanceDue))});
    // a further page only adds cards; anything else builds them again
    const auto& keys = state.pagingState.keys;
    auto items = state.pagingState.items();
    // Equal keys do not prove equal invoices, so the items are compared too. With A, B shown, a
    // state of A, B, C is appended; if B now compares unequal, the cards are rebuilt under the
    // same keys. Each size check guards the std::equal after it from reading past the end.
    const bool appended = state.pagingState.pages && keys.size() >= shownKeys_.size() &&
                          std::equal(shownKeys_.begin(), shownKeys_.end(), keys.begin()) &&
                          items.size() >= items_.size() &&
                          std::equal(items_.begin(), items_.end(), items.begin());
    shownKeys_ = keys;
    // Moved in after the comparison and before the list is updated, since buildCard reads items_
    // when the list asks for a card.
    items_ = std::move(items);
    if (!appended) cards_.clear();
    list_->setPagingState(state.pagingState.snapshot());
    if (!appended) list_->reloadItems();
}

QWidget* InvoiceListPage::buildCard(int index) {
    // An index outside the stored items yields no widget.
    if (index < 0 || index >= int(items_.size())) return nullptr;
    auto* card = new InvoiceListItemCard(items_[std::size_t(index)]);
    // Forgets this index and those after it, so a card built again takes its old place: with four
    // tracked, building index 1 leaves two.
    cards_.resize(std::size_t(index));
    cards_.emplace_back(card);
    return card;
}

}  // namespace erp_module
