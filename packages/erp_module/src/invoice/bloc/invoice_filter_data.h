#pragma once

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/user_elect_entity.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct InvoiceRecordQuery;

// The values of the invoice filter sheet; the defaults filter nothing.
struct InvoiceFilterData {
    bool expire = false;  // only invoices overdue and unpaid
    std::vector<CustomerEntity> customers;
    std::optional<QDateTime> startTime;  // 00:00:00 of the first day
    std::optional<QDateTime> endTime;    // 23:59:59.999 of the last day
    std::vector<EmployeeEntity> persons;
    std::vector<int64_t> statusList;  // approval statuses 5, 10, 25
    std::optional<int64_t> nucleus;   // payment status 0, 1, 2
    std::string minAmount;
    std::string maxAmount;
    std::vector<UserElectEntity> creators;

    // Whether any value narrows the list (the filter button's filled icon).
    bool narrows() const;
    bool operator==(const InvoiceFilterData&) const = default;
};

// The request of a keyword and a filter: ids of the chosen records (0 for one without an id).
InvoiceRecordQuery invoiceRecordQuery(const std::string& keyword,
                                      const std::optional<InvoiceFilterData>& filter);

}  // namespace erp_module
