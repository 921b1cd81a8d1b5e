#include "data_module/src/helper/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace data_module {

namespace {

bool isNumberTextSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmedNumberText(std::string_view s) {
    while (!s.empty() && isNumberTextSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isNumberTextSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Digits, optional point and fraction, optional exponent: the whole text, nothing else
// (std::from_chars alone would also take "inf" and "nan").
bool isPlainDecimal(std::string_view s) {
    std::size_t i = 0, digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
    char buf[64];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(written.ptr - buf));
    const auto ePos = sci.find('e');
    std::string digits(sci.substr(0, ePos));
    if (digits.size() > 1) digits.erase(1, 1);  // "d.ddd" -> "dddd"
    const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // value = 0.digits * 10^n
    std::string out = value < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out.append(digits).append(static_cast<std::size_t>(n - k), '0').append(".0");
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<std::size_t>(n))
            .append(1, '.')
            .append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out.append("0.").append(static_cast<std::size_t>(-n), '0').append(digits);
    } else {
        out.append(digits, 0, 1);
        // appended, not "." + temporary: that form trips GCC 12's -Wrestrict at -O3
        if (k > 1) out.append(1, '.').append(digits, 1);
        out.append(1, 'e').append(1, n - 1 >= 0 ? '+' : '-').append(std::to_string(std::abs(n - 1)));
    }
    return out;
}

std::optional<double> parseNumberText(std::string_view text) {
    std::string_view s = trimmedNumberText(text);
    if (s.empty()) return std::nullopt;
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s == "Infinity") return negative ? -HUGE_VAL : HUGE_VAL;
    if (!isPlainDecimal(s)) return std::nullopt;
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec == std::errc::result_out_of_range) {
        const bool tiny = s.find("e-") != std::string_view::npos || s.find("E-") != std::string_view::npos;
        d = tiny ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return negative ? -d : d;
}

}  // namespace data_module
