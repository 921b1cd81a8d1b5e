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
    // One left-to-right run inside right-to-left text; off for a caller that puts the amount into
    // a run of its own (a currency symbol before it).
    bool isolated = true;
};

// Every amount shown to the user: thousands grouped, decimals with the company's separators and
// places (from Config::symbol() unless given). In a right-to-left language the amount is an
// isolated left-to-right run, so a sign or the decimals never swap sides; the receipt printer
// drops the isolation marks.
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

// The currency symbol directly followed by the formatted amount: "KSh10.00", a negative one's sign
// before the symbol ("-KSh10.00"); in a right-to-left language the two as one isolated
// left-to-right run.
QString formatCurrency(std::optional<std::string_view> value, const CurrencyOptions& options = {});
QString formatCurrency(const QString& value, const CurrencyOptions& options = {});
inline QString formatCurrency(const char* value, const CurrencyOptions& options = {}) {
    return value ? formatCurrency(std::string_view(value), options) : formatCurrency(std::nullopt, options);
}

}  // namespace core_module
