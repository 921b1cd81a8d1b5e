#pragma once

#include "erp_module/src/entity/exchange_rate_entity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace erp_module {

// A document's exchange rate as the user typed it.
struct ExChangeRateCustomOperation {
    std::string rate;
    int64_t magnification = 1;
    std::string date;
    // Made from a saved document: its own "exchangeRate" and "magnifyNum", saved back unchanged
    // while this operation is in force.
    std::optional<std::string> savedExchangeRate;
    std::optional<int64_t> savedMagnifyNum;

    bool operator==(const ExChangeRateCustomOperation&) const = default;
};

// A document's exchange rate taken from the latest rate of its currency, when one is known.
struct ExChangeRateLatestOperation {
    std::optional<ExchangeRateEntity> rate;

    bool operator==(const ExChangeRateLatestOperation&) const = default;
};

// How an ERP document got its exchange rate.
using ExChangeRateOperation = std::variant<ExChangeRateCustomOperation, ExChangeRateLatestOperation>;

}  // namespace erp_module
