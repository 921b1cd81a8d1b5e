/*
 * Translates the tax selection type between its enumerators and the text used in JSON. Parsing
 * compares the cleaned text with wireValue of each known type, so reading and writing share one
 * set of names. Null and blank mean no tax, while an unknown text is a failure.
 */
#include "erp_module/src/tax/sale_tax_selection_type.h"

#include "data_module/generated/json/json_convert.h"

#include <nlohmann/json.hpp>

#include <QString>

namespace erp_module {

namespace {

// Parsing knows just the types listed here; a new enumerator needs an entry here as well as a case
// in both switches below.
constexpr SaleTaxSelectionType kSaleTaxSelectionTypes[] = {
    SaleTaxSelectionType::none, SaleTaxSelectionType::singleRate, SaleTaxSelectionType::taxGroup};

}  // namespace

data_module::PricingResult<SaleTaxSelectionType> parseSaleTaxSelectionTypeText(std::string_view text) {
    // Case and outer white space do not count: " tax_group " becomes "TAX_GROUP" and matches.
    const QString key =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().toUpper();
    if (key.isEmpty()) return core_module::Right{SaleTaxSelectionType::none};
    for (const auto type : kSaleTaxSelectionTypes)
        if (key == QLatin1StringView(wireValue(type).data(), static_cast<qsizetype>(wireValue(type).size())))
            return core_module::Right{type};
    // The message carries the text as it was passed in, not the trimmed upper-case key.
    return core_module::Left{data_module::PricingFailure::taxSelectionSyncRequired(
        "Unknown tax selection type: " + std::string(text))};
}

data_module::PricingResult<SaleTaxSelectionType> parseSaleTaxSelectionType(
    const nlohmann::ordered_json& value) {
    if (value.is_null()) return core_module::Right{SaleTaxSelectionType::none};
    return parseSaleTaxSelectionTypeText(data_module::json::textForm(value));
}

// The names must stay in upper case, because the parser upper-cases its input before comparing.
// The views point at string literals and so never dangle.
std::string_view wireValue(SaleTaxSelectionType type) {
    switch (type) {
        case SaleTaxSelectionType::none:
            return "NONE";
        case SaleTaxSelectionType::singleRate:
            return "SINGLE_RATE";
        case SaleTaxSelectionType::taxGroup:
            return "TAX_GROUP";
    }
    return "NONE";
}

// This form is not for JSON: the parser would reject "SaleTaxSelectionType.none".
std::string toString(SaleTaxSelectionType type) {
    switch (type) {
        case SaleTaxSelectionType::none:
            return "SaleTaxSelectionType.none";
        case SaleTaxSelectionType::singleRate:
            return "SaleTaxSelectionType.singleRate";
        case SaleTaxSelectionType::taxGroup:
            return "SaleTaxSelectionType.taxGroup";
    }
    return "SaleTaxSelectionType.none";
}

}  // namespace erp_module
