/*
 * Turns the list's keyword and filter sheet into one request query, replacing the chosen customers
 * and stores by their ids.
 */
#include "erp_module/src/receipt/bloc/receive_payment_filter_data.h"

#include "erp_module/src/entity/record_ids.h"
#include "erp_module/src/receipt/api/erp_receipt_api.h"

namespace erp_module {

ReceiptOrderQuery receiptOrderQuery(const std::string& keyword,
                                    const std::optional<ReceivePaymentFilterData>& filter) {
    ReceiptOrderQuery query;
    query.keyword = keyword;
    if (!filter) return query;
    query.startTime = filter->startTime;
    query.endTime = filter->endTime;
    query.nucleus = filter->nucleus;
    query.orderStatusList = filter->statusList;
    query.customerIds = recordIds(filter->customers);
    query.retailerIds = recordIds(filter->stores);
    // For every payee, customerType stays as the query starts it and 0 is not written into it.
    if (filter->customerType != kReceiptAnyPayee) query.customerType = filter->customerType;
    return query;
}

}  // namespace erp_module
