#include "erp_module/src/receipt/bloc/receive_payment_filter_data.h"

#include "erp_module/src/receipt/api/erp_receipt_api.h"

#include <type_traits>

namespace erp_module {

namespace {

template <class Entity>
std::vector<int64_t> receiptFilterIds(const std::vector<Entity>& records) {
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

ReceiptOrderQuery receiptOrderQuery(const std::string& keyword,
                                    const std::optional<ReceivePaymentFilterData>& filter) {
    ReceiptOrderQuery query;
    query.keyword = keyword;
    if (!filter) return query;
    query.startTime = filter->startTime;
    query.endTime = filter->endTime;
    query.nucleus = filter->nucleus;
    query.orderStatusList = filter->statusList;
    query.customerIds = receiptFilterIds(filter->customers);
    query.retailerIds = receiptFilterIds(filter->stores);
    if (filter->customerType != kReceiptAnyPayee) query.customerType = filter->customerType;
    return query;
}

}  // namespace erp_module
