#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace erp_module {

// Under which tax ERP goods are sold. A selection or snapshot always has one.
enum class SaleTaxSelectionType {
    none,        // "NONE"
    singleRate,  // "SINGLE_RATE"
    taxGroup,    // "TAX_GROUP"
};

// Absent, empty or "NONE" is none; the wire values are matched trimmed and in any case. Any other
// value fails with taxSelectionSyncRequired("Unknown tax selection type: " + the value as it came).
data_module::PricingResult<SaleTaxSelectionType> parseSaleTaxSelectionType(
    const nlohmann::ordered_json& value);
data_module::PricingResult<SaleTaxSelectionType> parseSaleTaxSelectionTypeText(std::string_view text);
std::string_view wireValue(SaleTaxSelectionType type);
// "SaleTaxSelectionType.taxGroup"
std::string toString(SaleTaxSelectionType type);

}  // namespace erp_module
