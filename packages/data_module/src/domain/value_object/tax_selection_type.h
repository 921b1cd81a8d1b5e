#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace data_module {

// Under which tax a goods item is sold.
enum class TaxSelectionType {
    none,        // "NONE": no tax
    singleRate,  // "SINGLE_RATE": one rate; the selection id is its only component's id
    taxGroup,    // "TAX_GROUP": at least two component taxes; the selection id is the group's
};

// The member whose wire value equals the trimmed text (case-sensitive); nothing otherwise.
std::optional<TaxSelectionType> taxSelectionTypeFromValue(const nlohmann::ordered_json& value);
std::optional<TaxSelectionType> taxSelectionTypeFromText(std::string_view text);
std::string_view wireValue(TaxSelectionType type);
// "TaxSelectionType.singleRate"
std::string toString(TaxSelectionType type);

}  // namespace data_module
