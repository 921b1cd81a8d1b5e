#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

// One component tax of an ERP tax selection.
struct SaleTaxComponent {
    int64_t taxItemId = 0;
    std::string taxName;     // as sent, not trimmed
    std::string rate = "0";  // percent, canonical decimal text
    int64_t sortNo = 0;
    std::optional<std::string> externalTaxCode;  // as sent; never blank

    // Never fails: "rate" falls back to "taxRate", every key to its default.
    static SaleTaxComponent fromJson(const nlohmann::ordered_json& object);
    // "taxItemId", "taxName", "rate", "sortNo", "externalTaxCode"
    nlohmann::ordered_json toJson() const;
    bool operator==(const SaleTaxComponent&) const = default;
};

}  // namespace erp_module
