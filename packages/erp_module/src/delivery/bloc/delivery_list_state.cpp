/*
 * Builds the initial paging value, copies the filters between the state and a snapshot, and prints
 * the state.
 */
#include "erp_module/src/delivery/bloc/delivery_list_state.h"

#include "core_base/src/bloc/state_text.h"
#include "erp_module/src/delivery/bloc/delivery_list_filter_snapshot.h"
#include "erp_module/src/ui/erp_paging_updates.h"

namespace erp_module {

DeliveryListPagingState DeliveryListState::loadingPaging() {
    DeliveryListPagingState paging;
    erpPagingStartRefresh(paging);
    return paging;
}

// Aggregate initialization goes by position: the last three members share one type, so swapping
// them would still compile and silently exchange filters.
DeliveryListFilterSnapshot DeliveryListState::filters() const {
    return {filterCustomers, filterWarehouse, filterStartTime, filterEndTime,
            filterInvoices,  filterNucleus,   filterMents};
}

// Assigns every filter, absent ones included, so passing back the result of filters() changes
// nothing and an empty snapshot clears them all.
void DeliveryListState::setFilters(const DeliveryListFilterSnapshot& snapshot) {
    filterCustomers = snapshot.customers;
    filterWarehouse = snapshot.warehouse;
    filterStartTime = snapshot.startTime;
    filterEndTime = snapshot.endTime;
    filterInvoices = snapshot.invoices;
    filterNucleus = snapshot.nucleus;
    filterMents = snapshot.ments;
}

QString DeliveryListState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const std::optional<std::vector<CustomerEntity>>& c) { return delivery_list_text::of(c); },
            [](const std::optional<std::vector<WarehouseEntity>>& w) { return delivery_list_text::of(w); }});
}

}  // namespace erp_module
