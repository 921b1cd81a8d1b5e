/*
 * Tells whether a filter narrows the invoice list, and turns a keyword with an optional filter
 * into the list's request. Both functions name the filter's fields one by one, so a new field has
 * to be added to each.
 */
#include "erp_module/src/invoice/bloc/invoice_filter_data.h"

#include "erp_module/src/entity/record_ids.h"
#include "erp_module/src/invoice/api/erp_invoice_api.h"

namespace erp_module {

bool InvoiceFilterData::narrows() const {
    // Amounts are tested as text, so a minimum of "0" already counts as narrowing.
    return expire || !creators.empty() || !persons.empty() || !statusList.empty() || nucleus.has_value() ||
           !customers.empty() || !minAmount.empty() || !maxAmount.empty() || startTime.has_value() ||
           endTime.has_value();
}

InvoiceRecordQuery invoiceRecordQuery(const std::string& keyword,
                                      const std::optional<InvoiceFilterData>& filter) {
    InvoiceRecordQuery query;
    query.keyword = keyword;
    // Without a filter the other query fields keep their defaults.
    if (!filter) return query;
    query.customerIds = recordIds(filter->customers);
    query.endTime = filter->endTime;
    query.expire = filter->expire;
    query.maxAmount = filter->maxAmount;
    query.minAmount = filter->minAmount;
    query.nucleus = filter->nucleus;
    query.orderStatusList = filter->statusList;
    query.peopleIds = recordIds(filter->persons);
    query.startTime = filter->startTime;
    query.userIds = recordIds(filter->creators);
    return query;
}

}  // namespace erp_module
