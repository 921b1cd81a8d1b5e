/*
 * Maps a company record onto the currency configuration by handing its optional fields to
 * SymbolConfig::from, after changing text to QString and narrowing integers to int.
 */
#include "data_module/src/config/company_symbol_config.h"

#include "config_module/src/symbol_config.h"
#include "data_module/src/entity/company_entity.h"

#include <limits>

namespace data_module {

namespace {
// An absent value stays absent, while an empty string becomes a present, empty QString.
std::optional<QString> companySymbolText(const Opt<std::string>& value) {
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

// An id or a digit count that does not fit the configuration's int is no value at all.
std::optional<int> companySymbolInt(std::optional<int64_t> value) {
    // The range is checked while the value is still 64 bits wide: 2147483648 becomes nullopt here
    // instead of wrapping in the cast.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}
}  // namespace

config_module::SymbolConfig symbolConfigOf(const CompanyEntity& company) {
    return config_module::SymbolConfig::from({
        .currencyCode = companySymbolText(company.currencyCode),
        .currencyId = companySymbolInt(company.currencyId),
        .currencySymbol = companySymbolText(company.currencySymbol),
        .dateTimeFormat = companySymbolText(company.dateFormat),
        .decimalDigits = companySymbolInt(company.decimalPlaces),
        .format = companySymbolText(company.fromat),
    });
}

}  // namespace data_module
