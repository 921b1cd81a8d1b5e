#pragma once

#include <cstdint>
#include <string>

namespace erp_module {

// The rate between the company's local currency and one foreign currency from a date on.
struct ExchangeRateEntity {
    std::string rate = "0";  // decimal text, per magnifyNum units of the foreign currency
    int64_t magnifyNum = 1;
    std::string effectiveDate;

    // rate divided by magnifyNum as canonical decimal text; "0" when magnifyNum is 0. A quotient
    // that does not terminate is cut after 18 places.
    std::string effectiveRate() const;

    bool operator==(const ExchangeRateEntity&) const = default;
};

}  // namespace erp_module
