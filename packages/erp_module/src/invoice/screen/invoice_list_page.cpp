/*
 * Connects the paged list frame to the invoice list bloc: user actions become events for the bloc,
 * and its states come back through render(). A refresh event carries both the keyword and the
 * filter, so code that changes one reads the other from the bloc's current state. Cards are built
 * by index from the rows that render() last handed to cards_.
 */
#include "erp_module/src/invoice/screen/invoice_list_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/invoice/widget/invoice_filter_bottom_sheet.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/sales_document/frame/document_change_follower.h"
#include "erp_module/src/ui/stat_card_view.h"

#include <QApplication>
#include <QPointer>

namespace erp_module {

InvoiceListPage::InvoiceListPage(QWidget* parent)
    : ErpPagedListFrame(parent), bloc_(std::make_unique<InvoiceListBloc>()) {
    const erp_module::ErpTexts s;
    setObjectName(QStringLiteral("InvoiceListPage"));
    // The header values are placeholders until render() replaces them; setValues() there must keep
    // this order, the count first and the balance due second.
    buildFrame({.title = s.more_invoices(),
                .searchHint = s.invoice_search_hint(),
                .onSearch = [this](const QString& text) { search(text); },
                .onFilter = [this] { openFilter(); },
                .header = {{s.sale_total(), QStringLiteral("0")}, {s.balance_due_total(), QString()}},
                .itemBuilder = [this](int index) { return buildCard(index); },
                .onRefresh =
                    [this] {
                        bloc_->add(InvoiceListRefresh{bloc_->state().keyword, bloc_->state().filterData});
                    },
                .onLoadMore = [this] { bloc_->add(InvoiceListLoadmore{}); }});
    // Comes after buildFrame() because render() writes to the header described there.
    follow<InvoiceListBloc, InvoiceListState>(*bloc_,
                                              [this](const InvoiceListState& state) { render(state); });
    // the bloc drops the keyword on this event; the bar must not keep showing it
    listRefreshes_ = core_module::EventHub::on<InvoiceListRefreshEvent>().listen(
        [this](const InvoiceListRefreshEvent&) { searchBar()->setTextQuietly(QString()); });
    // a receipt approved or taken back elsewhere moves the balances: the rows and the balance due are
    // asked again when the list is shown next
    documents_ = new DocumentChangeFollower(
        this,
        [this] {
            bloc_->add(InvoiceListRefresh{bloc_->state().keyword, bloc_->state().filterData});
        },
        DocumentChangeFollower::WhileShown::waitForNextShow);
}

// Both callbacks use this page, so they are ended while it is still whole. The frame must let go
// of the bloc here: bloc_ is destroyed before the base class destructor runs.
InvoiceListPage::~InvoiceListPage() {
    listRefreshes_.cancel();
    tearDown(*bloc_);
}

void InvoiceListPage::search(const QString& text) {
    bloc_->add(InvoiceListRefresh{text.toStdString(), bloc_->state().filterData});
}

void InvoiceListPage::openFilter() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    // The sheet's callback can come after the page is gone; the guarded pointer is null by then
    // and the choice is dropped.
    QPointer<InvoiceListPage> self(this);
    InvoiceFilterBottomSheet::show(bloc_->state().filterData, [self](const InvoiceFilterData& chosen) {
        if (self) self->applyFilter(chosen);
    });
}

void InvoiceListPage::applyFilter(const InvoiceFilterData& data) {
    bloc_->add(InvoiceListRefresh{bloc_->state().keyword, data});
}

void InvoiceListPage::render(const InvoiceListState& state) {
    // A filter that is set but narrows nothing does not count as active for the icon.
    showFilterIcon(state.filterData && state.filterData->narrows());
    header()->setValues({QString::number(state.total),
                         core_module::formatCurrency(QString::fromStdString(state.balanceDue))});
    // Old and new rows are matched with the record's own ==. The result goes on to showPaging(),
    // so the cards must take the new state first.
    const bool appended = cards_.take(
        state.pagingState,
        [](const InvoiceRecordEntity& shown, const InvoiceRecordEntity& next) { return shown == next; });
    showPaging(state.pagingState.snapshot(), appended);
}

QWidget* InvoiceListPage::buildCard(int index) {
    // An index without a row gives no card. A built card is registered with hold(), next to the
    // rows it came from.
    const InvoiceRecordEntity* item = cards_.item(index);
    if (!item) return nullptr;
    return cards_.hold(index, new InvoiceListItemCard(*item));
}

}  // namespace erp_module
