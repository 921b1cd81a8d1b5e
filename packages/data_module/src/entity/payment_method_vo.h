#pragma once

#include "data_module/generated/json/json_value.h"

#include <cstdint>
#include <string>

namespace data_module {

// The payment totals of one store over a time span, for the sales dashboard.
struct PaymentMethodVo {
    std::string startTime;
    std::string endTime;
    int64_t storeId = 0;

    // The first 100 rows, grouped by store; the store as a list of one.
    json::Json toJson() const;

    bool operator==(const PaymentMethodVo&) const = default;
};

}  // namespace data_module
