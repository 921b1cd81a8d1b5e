#pragma once

// One expense line of a document (other stock documents, deliveries, stock transfers) as the
// expense sheets edit it, with its stored form and its amount in the company currency.

#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/exchange_rate_entity.h"
#include "erp_module/src/entity/exp_elect_entity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

struct TransferStockOrderDetailCost;

struct CostVO {
    int64_t exp = 0;                                     // the expense type id
    std::variant<std::string, ExpElectEntity> expValue;  // shown by the sheet, never sent
    std::string data;                                    // the remark
    std::string money = "0";                             // in the line's currency
    std::string localMoney;                              // in the company currency, when known
    std::optional<CurrencyEntity> currency;
    std::optional<ExchangeRateEntity> exchangeRate;

    static CostVO fromStored(const TransferStockOrderDetailCost& cost);

    // The stored line; decimalDigits are the company currency's (the configured ones by default).
    TransferStockOrderDetailCost toStoredCost(std::optional<int> decimalDigits = std::nullopt) const;
    // The local money when known; otherwise money times the effective rate, rounded half away from
    // zero to the company currency's digits.
    std::string localMoneyText(std::optional<int> decimalDigits = std::nullopt) const;
    // rate / magnification, exactly; "1" without a rate or with magnification 0.
    std::string effectiveRate() const;

    bool operator==(const CostVO&) const = default;
};

// The rows' local amounts as held, added exactly: a row whose local amount is blank or no number
// counts 0 (it is still sent with its computed local amount). "0" for no rows.
std::string heldLocalMoneySum(const std::vector<CostVO>& costs);

}  // namespace erp_module
