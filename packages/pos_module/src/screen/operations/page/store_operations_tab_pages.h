#pragma once

#include "pos_module/src/screen/operations/model/store_operations_item.h"

#include <functional>
#include <map>

class QWidget;

namespace pos_module {

class StoreOperationsBloc;

// How one kind of tab gets its page. `build` makes the page once, when its tab opens; `update`
// hands a re-added tab's parameter to the page it already has (a redemption tab re-added with
// another member), none where a page takes nothing over.
struct StoreOperationsTabPage {
    std::function<QWidget*(const StoreOperationsParameter&, StoreOperationsBloc&)> build;
    std::function<void(QWidget*, const StoreOperationsParameter&)> update;
};

// One entry per item whose page exists; an item without one shows a placeholder with its title.
// The router defines the table (router/store_operations_tab_pages.cpp): it includes the pages.
const std::map<StoreOperationsItem, StoreOperationsTabPage>& storeOperationsTabPages();

// The item's page from the table, else the placeholder.
QWidget* buildStoreOperationsTabPage(const StoreOperationsParameter& parameter, StoreOperationsBloc& bloc);

}  // namespace pos_module
