#include "erp_module/src/delivery/bloc/delivery_list_state.h"

#include "erp_module/src/delivery/bloc/delivery_list_filter_snapshot.h"
#include "erp_module/src/ui/erp_paging_updates.h"

#include <QStringList>

namespace erp_module {

namespace {

QString deliveryStateFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString deliveryStatePaging(const DeliveryListPagingState& paging) {
    const auto snapshot = paging.snapshot();
    QStringList keys;
    for (int64_t key : paging.keys) keys << QString::number(key);
    return QStringLiteral("PagingState(items: %1, keys: [%2], error: %3, hasNextPage: %4, isLoading: %5)")
        .arg(QString::number(snapshot.itemCount), keys.join(QStringLiteral(", ")),
             paging.error ? paging.error->message : QStringLiteral("null"),
             deliveryStateFlag(paging.hasNextPage), deliveryStateFlag(paging.isLoading));
}

}  // namespace

DeliveryListPagingState DeliveryListState::loadingPaging() {
    DeliveryListPagingState paging;
    erpPagingStartRefresh(paging);
    return paging;
}

DeliveryListFilterSnapshot DeliveryListState::filters() const {
    return {filterCustomers, filterWarehouse, filterStartTime, filterEndTime,
            filterInvoices,  filterNucleus,   filterMents};
}

void DeliveryListState::setFilters(const DeliveryListFilterSnapshot& snapshot) {
    filterCustomers = snapshot.customers;
    filterWarehouse = snapshot.warehouse;
    filterStartTime = snapshot.startTime;
    filterEndTime = snapshot.endTime;
    filterInvoices = snapshot.invoices;
    filterNucleus = snapshot.nucleus;
    filterMents = snapshot.ments;
}

bool DeliveryListState::operator==(const DeliveryListState& other) const {
    const auto& a = pagingState;
    const auto& b = other.pagingState;
    return a.pages == b.pages && a.keys == b.keys && a.error == b.error && a.hasNextPage == b.hasNextPage &&
           a.isLoading == b.isLoading && searchContent == other.searchContent &&
           filterCustomers == other.filterCustomers && filterWarehouse == other.filterWarehouse &&
           filterStartTime == other.filterStartTime && filterEndTime == other.filterEndTime &&
           filterInvoices == other.filterInvoices && filterNucleus == other.filterNucleus &&
           filterMents == other.filterMents && total == other.total && totalAmount == other.totalAmount;
}

QString DeliveryListState::toString() const {
    using delivery_list_text::of;
    return QStringLiteral(
               "DeliveryListState(pagingState: %1, searchContent: %2, filterCustomers: %3, filterWarehouse: "
               "%4, "
               "filterStartTime: %5, filterEndTime: %6, filterInvoices: %7, filterNucleus: %8, filterMents: "
               "%9")
               .arg(deliveryStatePaging(pagingState), of(searchContent), of(filterCustomers),
                    of(filterWarehouse), of(filterStartTime), of(filterEndTime), of(filterInvoices),
                    of(filterNucleus), of(filterMents)) +
           QStringLiteral(", total: %1, totalAmount: %2)")
               .arg(QString::number(total), QString::fromStdString(totalAmount));
}

}  // namespace erp_module
