#include "data_module/src/entity/amount_field.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/generated/json/json_convert.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace data_module::detail {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Optional sign, digits with an optional fraction, optional exponent: the forms the server writes.
bool isDecimalText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++exponentDigits;
        // a huge exponent would make a huge mantissa: no amount looks like that
        if (exponentDigits == 0 || exponentDigits > 3) return false;
    }
    return i == s.size();
}

std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// From 0 up to, not including, 10^kMaxPriceDigits: the money figures' 15 significant digits.
bool isPriceInRange(const std::string& amount) {
    static const core_module::Decimal kLimit =
        core_module::parseDecimalOrZero("1e" + std::to_string(kMaxPriceDigits));
    const auto value = core_module::parseDecimalOrZero(amount);
    return core_module::compare(value, core_module::Decimal{}) >= 0 &&
           core_module::compare(value, kLimit) < 0;
}

}  // namespace

std::optional<std::string> amountFrom(const json::Json& value) {
    if (value.is_number_float() && !std::isfinite(value.get<double>())) return std::nullopt;
    if (!value.is_number() && !value.is_string()) return std::nullopt;
    // a real number's shortest text is the decimal the server wrote
    const std::string text = json::textForm(value);
    const std::string_view s = trimmed(text);
    if (!isDecimalText(s)) return std::nullopt;
    return core_module::decimalText(core_module::parseDecimalOrZero(s));
}

bool isPriceAmount(std::string_view text) {
    // no price below 10^15 needs more characters than this (leading zeros, places, blanks)
    constexpr std::size_t kLongestPriceText = 64;
    if (text.size() > kLongestPriceText) return false;
    const auto amount = amountFrom(json::Json(std::string(text)));
    return amount && isPriceInRange(*amount);
}

std::optional<std::string> checkedPriceText(const std::optional<std::string>& text, std::string_view where) {
    if (!text) return text;
    if (isPriceAmount(*text)) return text;
    core_module::app_log::warn(QStringLiteral("a price that is no amount from 0 to its limit is no price: ") +
                               QString::fromUtf8(where.data(), static_cast<qsizetype>(where.size())) +
                               QStringLiteral(" \"") + QString::fromStdString(*text) + QLatin1Char('"'));
    return std::nullopt;
}

json::Json amountJson(const std::optional<std::string>& amount) {
    if (!amount) return nullptr;
    const std::string& text = *amount;
    // a text that a caller set and that is no amount goes out as it is rather than as a made-up 0
    if (!isDecimalText(text)) return text;
    if (text.find('.') == std::string::npos && text.find_first_of("eE") == std::string::npos) {
        int64_t whole = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
        if (ec == std::errc() && end == text.data() + text.size()) return whole;
    }
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace data_module::detail
