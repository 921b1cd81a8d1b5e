#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// Payment terms of an invoice. type: 0 a number of days, 1 on the invoice date, 2 at the end of
// its month, 3 at the end of the next month.
struct PaybackPeriodEntity {
    int64_t id = 0;
    std::string name;
    std::optional<int64_t> daysNumber;
    std::string data;
    int64_t companyId = 0;
    int64_t enterpriseId = 0;
    std::string gmtCreate;
    std::string gmtCreateStr;
    std::optional<int64_t> type;

    bool operator==(const PaybackPeriodEntity&) const = default;
};

}  // namespace erp_module
