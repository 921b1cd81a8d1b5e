#pragma once

#include <cstdint>
#include <string>

namespace erp_module {

// A currency a document can be made out in.
struct CurrencyEntity {
    int64_t id = 0;
    std::string currencySymbol;
    std::string currencyCode;
    std::string currencyName;
    int64_t forceCustomRateFlg = 0;  // 1: the rate must be typed

    bool operator==(const CurrencyEntity&) const = default;
};

}  // namespace erp_module
