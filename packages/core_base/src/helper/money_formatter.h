#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace core_module {

struct MoneyFormatOptions {
    std::optional<int> decimalDigits;
    std::optional<QString> decimalSeparator;
    std::optional<QString> thousandSeparator;
    bool digitsFlag = true;  // pad or cut the fraction to decimalDigits
    bool round = true;       // round to decimalDigits (otherwise cut the text)
};

// Every amount shown to the user: thousands grouped, decimals with the company's separators and
// places (from Config::symbol() unless given).
struct MoneyFormatter {
    using Options = MoneyFormatOptions;
    static QString format(std::optional<std::string_view> value, const Options& options = {});
    static QString format(const QString& value, const Options& options = {});
    static QString format(const char* value, const Options& options = {}) {
        return value ? format(std::string_view(value), options) : format(std::nullopt, options);
    }
};

struct CurrencyOptions {
    std::optional<QString> currencySymbol;  // none or empty: the configured symbol
    std::optional<int> decimalDigits;
    bool digitsFlag = true;
    bool round = true;
};

// The currency symbol directly followed by the formatted amount: "KSh10.00".
QString formatCurrency(std::optional<std::string_view> value, const CurrencyOptions& options = {});
QString formatCurrency(const QString& value, const CurrencyOptions& options = {});
inline QString formatCurrency(const char* value, const CurrencyOptions& options = {}) {
    return value ? formatCurrency(std::string_view(value), options) : formatCurrency(std::nullopt, options);
}

}  // namespace core_module
