#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The rate between the company's local currency and one foreign currency from a date on. Screens
// also build one without a map and set what they need.
struct ExchangeRateEntity {
    PAVU_ENTITY(ExchangeRateEntity);
    PAVU_FIELD(int64_t, id) = preset<int64_t>;
    PAVU_FIELD(JsonValue, companyId);
    PAVU_FIELD(std::string, localCurrency) = preset<std::string>;    // as shown beside amounts
    PAVU_FIELD(std::string, foreignCurrency) = preset<std::string>;  // as shown beside amounts
    PAVU_FIELD(int64_t, localCurrencyId) = preset<int64_t>;
    PAVU_FIELD(int64_t, foreignCurrencyId) = preset<int64_t>;
    PAVU_FIELD(std::string, rate) = "0";  // decimal text, per magnifyNum units of the foreign currency
    PAVU_FIELD(std::string, effectiveDate) = preset<std::string>;
    PAVU_FIELD(JsonValue, status);
    PAVU_FIELD(JsonValue, rateType);
    // 1 rather than the kind's 0: a rate made without a map is per one unit, and a quotient by 0
    // would turn every amount into 0.
    PAVU_FIELD(int64_t, magnifyNum) = 1;
    PAVU_FIELD(std::string, gmtCreate) = preset<std::string>;
    PAVU_FIELD(JsonValue, gmtModified);
    PAVU_FIELD(JsonValue, originRate);
    PAVU_FIELD(std::string, formatDisplayRate) = preset<std::string>;

    // rate divided by magnifyNum as canonical decimal text; "0" when magnifyNum is 0. A quotient
    // that does not terminate is cut after 18 places.
    std::string effectiveRate() const;
};

}  // namespace erp_module
