#pragma once

#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/customer_entity.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct ReceiptOrderQuery;

// Payee types of a receipt: every payee (the filter's "All payee"), a customer, a store.
inline constexpr int64_t kReceiptAnyPayee = 0;
inline constexpr int64_t kReceiptCustomerPayee = 1;
inline constexpr int64_t kReceiptStorePayee = 3;

// The values of the receipt filter sheet; the defaults filter nothing.
struct ReceivePaymentFilterData {
    int64_t customerType = kReceiptAnyPayee;
    std::optional<QDateTime> startTime;             // 00:00:00 of the first day
    std::optional<QDateTime> endTime;               // 23:59:59.999 of the last day
    std::vector<CustomerEntity> customers;          // payee type 1
    std::vector<BottomSheetSelectorEntity> stores;  // payee type 3
    std::vector<int64_t> statusList;                // in the order tapped
    std::optional<int64_t> nucleus;                 // offset state 0, 1, 2

    bool operator==(const ReceivePaymentFilterData&) const = default;
};

// The request of a keyword and a filter: without a filter every narrowing key is null; with one the
// lists are sent even when empty, ids of the chosen records 0 for one without an id.
ReceiptOrderQuery receiptOrderQuery(const std::string& keyword,
                                    const std::optional<ReceivePaymentFilterData>& filter);

}  // namespace erp_module
