/*
 * Maps the selection type to and from its wire text, and gives a separate text for its enumerator
 * name. Reading compares the trimmed input with wireValue of each type, so a single set of
 * spellings serves both directions.
 */
#include "data_module/src/domain/value_object/tax_selection_type.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/value_object/lenient_json.h"

namespace data_module {

std::optional<TaxSelectionType> taxSelectionTypeFromText(std::string_view value) {
    const std::string_view text = lenient::trimmed(value);
    // A type left out of this list could still be written but would not be read back.
    for (const auto type : {TaxSelectionType::none, TaxSelectionType::singleRate, TaxSelectionType::taxGroup})
        if (wireValue(type) == text) return type;
    return std::nullopt;
}

std::optional<TaxSelectionType> taxSelectionTypeFromValue(const nlohmann::ordered_json& value) {
    // Null leaves the type absent without being turned into text; other kinds go on as text and
    // are matched like a string.
    if (value.is_null()) return std::nullopt;
    return taxSelectionTypeFromText(json::textForm(value));
}

std::string_view wireValue(TaxSelectionType type) {
    switch (type) {
        case TaxSelectionType::none:
            return "NONE";
        case TaxSelectionType::singleRate:
            return "SINGLE_RATE";
        case TaxSelectionType::taxGroup:
            return "TAX_GROUP";
    }
    return "NONE";
}

std::string toString(TaxSelectionType type) {
    switch (type) {
        case TaxSelectionType::none:
            return "TaxSelectionType.none";
        case TaxSelectionType::singleRate:
            return "TaxSelectionType.singleRate";
        case TaxSelectionType::taxGroup:
            return "TaxSelectionType.taxGroup";
    }
    return "TaxSelectionType.none";
}

}  // namespace data_module
