/*
 * Supplies the widgets shown in the tabs of the store operations screen. A table maps an operation
 * to a build function and, where the page can take new parameters later, an update function.
 * buildStoreOperationsTabPage looks the operation up and falls back to a centred label when no
 * page comes out. Pages that open further tabs or report back receive the screen's bloc, which
 * they use but do not own.
 */
#include "pos_module/src/screen/operations/page/store_operations_tab_pages.h"

#include "core_base/src/base/event_hub.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/operations/bloc/store_operations_bloc.h"
#include "pos_module/src/screen/operations/page/shift_handover_page.h"
#include "pos_module/src/screen/order_verification/order_verification_page.h"
#include "pos_module/src/screen/receive/page/receipt_pages.h"
#include "pos_module/src/screen/redemption/redemption_page.h"
#include "pos_module/src/screen/redemption/redemption_records_page.h"
#include "pos_module/src/screen/stock/export_history_page.h"
#include "pos_module/src/screen/stock/inventory_report_page.h"

#include <QLabel>

namespace pos_module {

const std::map<StoreOperationsItem, StoreOperationsTabPage>& storeOperationsTabPages() {
    // one line per page, as each operation's page lands
    static const std::map<StoreOperationsItem, StoreOperationsTabPage> pages{
        {StoreOperationsItem::inventoryReport,
         {.build = [](const StoreOperationsParameter&, StoreOperationsBloc& bloc) -> QWidget* {
             // the export notice's link opens the export history beside the report
             return new InventoryReportPage(
                 [&bloc](const std::string&) {
                     // The link may be used after the bloc was closed, so the tab is requested
                     // only while it is open. The lambda holds the bloc by reference, so the bloc
                     // object itself must outlive the page.
                     if (!bloc.isClosed())
                         bloc.add(StoreOperationsAddTabEvent{.item = StoreOperationsItem::exportHistory});
                     // Fired in either case, also when the bloc is closed, and after the request
                     // for the tab.
                     core_module::EventHub::fire(AddExportHistoryViewEvent{});
                 },
                 /*forceDesktop=*/true);
         }}},
        {StoreOperationsItem::exportHistory,
         {.build = [](const StoreOperationsParameter&, StoreOperationsBloc&) -> QWidget* {
             return new ExportHistoryPage;
         }}},
        {StoreOperationsItem::shiftHandover,
         {.build = [](const StoreOperationsParameter&, StoreOperationsBloc&) -> QWidget* {
             // The desktop layout is forced here, as for the other pages below and above that take
             // this flag, since the page sits in a tab and not on a route of its own.
             return new ShiftHandoverPage({.forceDesktop = true});
         }}},
        {StoreOperationsItem::redemption,
         {.build = [](const StoreOperationsParameter& parameter, StoreOperationsBloc& bloc) -> QWidget* {
              // The customer is read once, at build time; a later choice reaches the open page
              // through update, which spares a rebuild.
              return new RedemptionPage({.customer = parameter.customer, .operations = &bloc});
          },
          .update =
              [](QWidget* page, const StoreOperationsParameter& parameter) {
                  // The page arrives as a plain QWidget. The cast gives null for any other widget,
                  // such as the placeholder label, and the call then does nothing.
                  if (auto* redemption = qobject_cast<RedemptionPage*>(page))
                      redemption->setCustomer(parameter.customer);
              }}},
        {StoreOperationsItem::orderVerification,
         {.build = [](const StoreOperationsParameter&, StoreOperationsBloc& bloc) -> QWidget* {
             // Inside the store operations screen the list starts with all states shown, while the
             // route's arguments default to false.
             return new OrderVerificationPage(
                 {.showAllStatus = true, .forceDesktop = true, .operations = &bloc});
         }}},
        {StoreOperationsItem::itemReceive,
         {.build = [](const StoreOperationsParameter&, StoreOperationsBloc&) -> QWidget* {
             return new ReceiptListPage(/*forceDesktop=*/true);
         }}},
        {StoreOperationsItem::redemptionRecords,
         {.build = [](const StoreOperationsParameter&, StoreOperationsBloc&) -> QWidget* {
             return new RedemptionRecordsPage();
         }}},
    };
    // Entries without an update function leave it empty, so a caller has to test it before
    // calling; invoking an empty std::function throws.
    return pages;
}

// Returns a widget in every case, never null. No parent is passed to it, so the caller has to put
// it into a layout or delete it.
QWidget* buildStoreOperationsTabPage(const StoreOperationsParameter& parameter, StoreOperationsBloc& bloc) {
    const auto& pages = storeOperationsTabPages();
    // Three cases fall through to the label: an operation without an entry, an entry without a
    // build function, and a build function that returns null.
    if (const auto found = pages.find(parameter.item); found != pages.end() && found->second.build)
        if (QWidget* page = found->second.build(parameter, bloc)) return page;
    auto* placeholder = new QLabel(storeOperationsItemTitle(parameter.item));
    // The label shows the operation's title, while the object name carries its item name, so the
    // widget can be found by name whatever the title text is.
    placeholder->setObjectName(storeOperationsItemName(parameter.item));
    placeholder->setAlignment(Qt::AlignCenter);
    return placeholder;
}

}  // namespace pos_module
