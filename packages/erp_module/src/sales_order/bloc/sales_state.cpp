/*
 * Turns the filter of the sales order list into request bodies, a refresh event and a debug text.
 * The page and statistics requests both start from salesStateQuery, so they share the search text,
 * dates, people and other lists, and then differ in paging and in how repeated statuses are
 * treated. A new filter value belongs in that shared step and, if it counts as a filter, in
 * hasFilter.
 */
#include "erp_module/src/sales_order/bloc/sales_state.h"

#include "core_base/src/bloc/state_text.h"
#include "erp_module/src/entity/list_vo_entity.h"

#include <algorithm>

namespace erp_module {

namespace {

constexpr int64_t kSalesStatePageSize = 20;
constexpr const char* kSalesStateTimePattern = "yyyy-MM-dd HH:mm:ss";

std::optional<std::string> salesStateTime(const std::optional<QDateTime>& time) {
    if (!time) return std::nullopt;
    // The text carries no offset, so the conversion decides the day: 23:30 UTC on the 1st becomes
    // 01:30 on the 2nd for a user at UTC+2.
    return time->toLocalTime().toString(QString::fromLatin1(kSalesStateTimePattern)).toStdString();
}

int64_t salesStateId(const CustomerEntity& customer) {
    // A customer without an id becomes 0 and stays in the id list instead of being skipped.
    return customer.id.value_or(0);
}

int64_t salesStateId(const EmployeeEntity& employee) {
    return employee.id;
}

// Keeps "no list" apart from "empty list": nullopt stays nullopt, an empty list stays empty, and
// records 3 and 7 give [3, 7] in the same order. The overloads of salesStateId let one template
// serve customers and employees.
template <class T>
std::optional<std::vector<int64_t>> salesStateIds(const std::optional<std::vector<T>>& records) {
    if (!records) return std::nullopt;
    std::vector<int64_t> ids;
    for (const auto& record : *records) ids.push_back(salesStateId(record));
    return ids;
}

std::vector<int64_t> salesStateStatusCodes(const std::optional<std::vector<SaleOrderStatus>>& statuses,
                                           bool once) {
    std::vector<int64_t> codes;
    for (SaleOrderStatus status : statuses.value_or(std::vector<SaleOrderStatus>{})) {
        const int64_t code = saleOrderStatusCode(status);
        // Compares codes, not statuses. Codes 2, 1, 2 become [2, 1] with once set and stay [2, 1,
        // 2] without it; a missing list gives an empty one.
        if (once && std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
        codes.push_back(code);
    }
    return codes;
}

SaleListVo salesStateQuery(const SalesState& state) {
    SaleListVo query;
    query.appSearchKeyword = state.searchContent;
    query.startTime = salesStateTime(state.startTime);
    query.endTime = salesStateTime(state.endTime);
    query.customerIdList = salesStateIds(state.customers);
    query.personIdList = salesStateIds(state.persons);
    query.invoice = state.invoices;
    query.nucleus = state.nucleus;
    query.mentList = state.ments;
    return query;
}

template <class T>
bool salesStateSomeOf(const std::optional<std::vector<T>>& list) {
    return list && !list->empty();
}

}  // namespace

SalesRefreshEvent SalesState::refreshEvent() const {
    // The cast copies just the filter part, leaving the loaded pages and totals behind.
    return SalesRefreshEvent{{static_cast<const SalesListFilter&>(*this)}};
}

bool SalesState::hasFilter() const {
    // The search text isn't counted, so a search alone returns false. A list that is present but
    // empty doesn't count either.
    return startTime || endTime || salesStateSomeOf(customers) || salesStateSomeOf(persons) ||
           salesStateSomeOf(invoices) || salesStateSomeOf(nucleus) || salesStateSomeOf(statusList) ||
           salesStateSomeOf(ments);
}

SaleListVo SalesState::pageQuery(int64_t page) const {
    SaleListVo query = salesStateQuery(*this);
    query.page = page;
    query.size = kSalesStatePageSize;
    query.orderStatusList = salesStateStatusCodes(statusList, true);
    return query;
}

// Leaves page and size at their defaults, as this request isn't for one page.
SaleListVo SalesState::statisticsQuery() const {
    SaleListVo query = salesStateQuery(*this);
    query.pageType = 1;
    query.orderStatusList = salesStateStatusCodes(statusList, false);
    return query;
}

QString SalesState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const CustomerEntity& customer) { return QString::fromStdString(customer.name.value_or("")); },
            [](const EmployeeEntity& person) { return QString::fromStdString(person.name); },
            [](SaleOrderStatus status) { return QString::number(saleOrderStatusCode(status)); }});
}

}  // namespace erp_module
