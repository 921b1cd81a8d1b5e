#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// The amounts of one component tax on one ERP document line (or one row of a document's tax
// summary). Texts are kept as sent.
struct SaleTaxAmountItem {
    int64_t taxItemId = 0;
    std::string taxName;
    std::string taxRate = "0";  // percent
    int64_t sortNo = 0;
    std::optional<std::string> externalTaxCode;  // never blank
    std::string taxableAmount = "0";
    std::string taxAmount = "0";

    // Never fails: "taxRate" falls back to "rate", every key to its default.
    static SaleTaxAmountItem fromJson(const nlohmann::ordered_json& object);
    bool operator==(const SaleTaxAmountItem&) const = default;
};

}  // namespace erp_module
