#include "erp_module/src/invoice/bloc/invoice_filter_data.h"

#include "erp_module/src/invoice/api/erp_invoice_api.h"

#include <type_traits>

namespace erp_module {

namespace {

template <class Entity>
std::vector<int64_t> invoiceFilterIds(const std::vector<Entity>& records) {
    std::vector<int64_t> ids;
    ids.reserve(records.size());
    for (const auto& record : records) {
        if constexpr (std::is_same_v<decltype(record.id), int64_t>)
            ids.push_back(record.id);
        else
            ids.push_back(record.id.value_or(0));
    }
    return ids;
}

}  // namespace

bool InvoiceFilterData::narrows() const {
    return expire || !creators.empty() || !persons.empty() || !statusList.empty() || nucleus.has_value() ||
           !customers.empty() || !minAmount.empty() || !maxAmount.empty() || startTime.has_value() ||
           endTime.has_value();
}

InvoiceRecordQuery invoiceRecordQuery(const std::string& keyword,
                                      const std::optional<InvoiceFilterData>& filter) {
    InvoiceRecordQuery query;
    query.keyword = keyword;
    if (!filter) return query;
    query.customerIds = invoiceFilterIds(filter->customers);
    query.endTime = filter->endTime;
    query.expire = filter->expire;
    query.maxAmount = filter->maxAmount;
    query.minAmount = filter->minAmount;
    query.nucleus = filter->nucleus;
    query.orderStatusList = filter->statusList;
    query.peopleIds = invoiceFilterIds(filter->persons);
    query.startTime = filter->startTime;
    query.userIds = invoiceFilterIds(filter->creators);
    return query;
}

}  // namespace erp_module
