#pragma once

// What every sales-document editor (order, delivery, invoice) sends beside its body when it saves:
// the rate members and the attachment names.

#include "erp_module/src/pricing/exchange_rate_operation.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// "exchangeDate", "magnifyNum" and "exchangeRate" of the form; all none for a single-currency company.
struct SalesOrdersRateMembers {
    std::optional<std::string> exchangeDate;
    std::optional<int64_t> magnifyNum;
    std::optional<std::string> exchangeRate;
    bool operator==(const SalesOrdersRateMembers&) const = default;
};

// A multi-currency order whose latest rate is not known cannot be saved.
bool salesOrdersRateMissing(const ExChangeRateOperation& operation, bool multiCurrency);
// The same at a "Save": true when it must stop, the "Warning" shown.
bool salesOrdersSaveStopsForRate(const ExChangeRateOperation& operation, bool multiCurrency);

// A custom rate goes as rate x magnification; one made from the saved order and still in force goes
// back with the order's own values, so a rate the user never touched is not changed by a round trip.
SalesOrdersRateMembers salesOrdersRateMembers(const ExChangeRateOperation& operation, bool multiCurrency);

// The last segment of an attachment's local path.
std::string salesOrdersAttachmentName(const QString& path);

}  // namespace erp_module
