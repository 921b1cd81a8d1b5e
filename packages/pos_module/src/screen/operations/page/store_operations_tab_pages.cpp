/*
 * Maps each operation item to the functions that make its tab page and, where given, refresh it,
 * with a titled label for items that have no page. The table is a function-local static: built on
 * the first call, then shared read-only, so pages differ by the parameter and bloc passed to
 * `build`.
 */
#include "pos_module/src/screen/operations/page/store_operations_tab_pages.h"

#include "pos_module/src/screen/operations/page/shift_handover_page.h"
#include "pos_module/src/screen/redemption/redemption_page.h"
#include "pos_module/src/screen/redemption/redemption_records_page.h"

#include <QLabel>

namespace pos_module {

const std::map<StoreOperationsItem, StoreOperationsTabPage>& storeOperationsTabPages() {
    // one line per page, as each operation's page lands
    static const std::map<StoreOperationsItem, StoreOperationsTabPage> pages{
        {StoreOperationsItem::shiftHandover,
         {.build = [](const StoreOperationsParameter&, StoreOperationsBloc&) -> QWidget* {
             return new ShiftHandoverPage({.forceDesktop = true});
         }}},
        {StoreOperationsItem::redemption,
         {.build = [](const StoreOperationsParameter& parameter, StoreOperationsBloc& bloc) -> QWidget* {
              return new RedemptionPage({.customer = parameter.customer, .operations = &bloc});
          },
          .update =
              [](QWidget* page, const StoreOperationsParameter& parameter) {
                  // `update` gets a plain QWidget, so the cast checks the type first; another
                  // widget, such as the placeholder label, is left as it is.
                  if (auto* redemption = qobject_cast<RedemptionPage*>(page))
                      redemption->setCustomer(parameter.customer);
              }}},
        {StoreOperationsItem::redemptionRecords,
         {.build = [](const StoreOperationsParameter&, StoreOperationsBloc&) -> QWidget* {
             return new RedemptionRecordsPage();
         }}},
    };
    return pages;
}

QWidget* buildStoreOperationsTabPage(const StoreOperationsParameter& parameter, StoreOperationsBloc& bloc) {
    const auto& pages = storeOperationsTabPages();
    // A missing entry, an empty `build` and a `build` that returns null all end in the
    // placeholder. Calling an empty std::function would throw std::bad_function_call.
    if (const auto found = pages.find(parameter.item); found != pages.end() && found->second.build)
        if (QWidget* page = found->second.build(parameter, bloc)) return page;
    // Made without a parent, so the caller has to take ownership.
    auto* placeholder = new QLabel(storeOperationsItemTitle(parameter.item));
    placeholder->setObjectName(storeOperationsItemName(parameter.item));
    placeholder->setAlignment(Qt::AlignCenter);
    return placeholder;
}

}  // namespace pos_module
