/*
 * Connects the general paged list frame to the bloc that loads payment receipts. Searching,
 * filtering, refreshing and loading more are sent to the bloc as events, and each state it emits
 * comes back to render. From there the totals go to the header and the records to cards_, which
 * the frame reaches through buildCard when it wants the widget for an index. The filter sheet and
 * the editor are opened from here, and only the sheet hands something back, the chosen filter.
 */
#include "erp_module/src/receipt/screen/receive_payment_list_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/receipt/receive_payment_edit_route.h"
#include "erp_module/src/receipt/widget/receive_payment_filter_bottom_sheet.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "service_module/src/user/user_open_service.h"

#include <QApplication>
#include <QPointer>

namespace erp_module {

namespace {

// Without a user service the answer is no, so the add button is withheld when the rights cannot be
// asked for.
bool receiptListCanAdd() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("imy_add"));
}

// Takes the focus off the search field, or whatever else holds it, before another sheet or page
// opens on top.
void receiptListClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace

ReceivePaymentListPage::ReceivePaymentListPage(QWidget* parent)
    : ErpPagedListFrame(parent), bloc_(std::make_unique<ReceivePaymentListBloc>()) {
    const erp_module::ErpTexts s;
    setObjectName(QStringLiteral("ReceivePaymentListPage"));
    // The frame is built before the bloc is followed, since render works on its header and filter
    // icon. The header starts with empty values, which the first render fills in.
    buildFrame({.title = s.more_receive_payment(),
                .searchHint = s.hint_receive_payment_search(),
                .onSearch = [this](const QString& text) { search(text); },
                .onFilter = [this] { openFilter(); },
                .header = {{s.total_amount2(), QString()}, {s.total_offset_amount(), QString()}},
                .itemBuilder = [this](int index) { return buildCard(index); },
                .onRefresh = [this] { bloc_->add(ReceivePaymentListRefresh{}); },
                .onLoadMore = [this] { bloc_->add(ReceivePaymentListLoadMore{}); },
                .onAdd = receiptListCanAdd() ? std::function<void()>([this] { addReceipt(); })
                                             : std::function<void()>(),
                .addName = s.add(),
                .addObjectName = QStringLiteral("receive_payment_floating_button")});
    // Hands the bloc's states to render from here on; tearDown in the destructor is the
    // counterpart.
    follow<ReceivePaymentListBloc, ReceivePaymentListState>(
        *bloc_, [this](const ReceivePaymentListState& state) { render(state); });
}

// This has to happen here and not in the base class: bloc_ is a member of this class and is
// already destroyed when the base destructor runs.
ReceivePaymentListPage::~ReceivePaymentListPage() {
    tearDown(*bloc_);
}

// Sends the same event as a plain refresh but with the text, so a search reloads the list. Cleared
// text is sent too, as an empty string.
void ReceivePaymentListPage::search(const QString& text) {
    bloc_->add(ReceivePaymentListRefresh{text.toStdString()});
}

void ReceivePaymentListPage::openFilter() {
    receiptListClearFocus();
    QPointer<ReceivePaymentListPage> self(this);
    // The sheet starts from the filter now in force. Its answer may come after this page has
    // closed, hence the guarded pointer.
    ReceivePaymentFilterBottomSheet::show(bloc_->state().filterData,
                                          [self](const ReceivePaymentFilterData& chosen) {
                                              if (self) self->applyFilter(chosen);
                                          });
}

// Separate from openFilter, so a filter can also be set without the sheet.
void ReceivePaymentListPage::applyFilter(const ReceivePaymentFilterData& data) {
    bloc_->add(ReceivePaymentListFilter{data});
}

// Does nothing when no navigator is registered. The result of the push is not waited for, so the
// list is not reloaded from here when the editor closes.
void ReceivePaymentListPage::addReceipt() {
    receiptListClearFocus();
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // a new receipt; the router opens nothing while the editor page is not declared
    auto pushed =
        navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kReceivePaymentEditRouteName)));
    (void)pushed;
}

// Runs for each state, whether the records, the totals or only the filter changed.
void ReceivePaymentListPage::render(const ReceivePaymentListState& state) {
    // The icon depends on whether a filter is set at all, not on what it contains.
    showFilterIcon(state.filterData.has_value());
    header()->setValues({core_module::formatCurrency(QString::fromStdString(state.totalAmount)),
                         core_module::formatCurrency(QString::fromStdString(state.totalOffsetAmount))});
    // The cards take the state first because showPaging needs their answer. The comparison tells
    // them whether a record already shown equals the one in the new state.
    const bool appended =
        cards_.take(state.pagingState, [](const ReceivePaymentRecordEntity& shown,
                                          const ReceivePaymentRecordEntity& next) { return shown == next; });
    showPaging(state.pagingState.snapshot(), appended);
}

// An index without a record gives null instead of a card. A new card is registered with cards_
// under its index, which is also how cards() can list it.
QWidget* ReceivePaymentListPage::buildCard(int index) {
    const ReceivePaymentRecordEntity* item = cards_.item(index);
    if (!item) return nullptr;
    return cards_.hold(index, new ReceivePaymentListItemCard(*item));
}

}  // namespace erp_module
