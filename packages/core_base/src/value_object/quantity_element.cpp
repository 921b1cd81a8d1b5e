#include "core_base/src/value_object/quantity_element.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace core_module {

namespace {

// Products of two held values may pass 64 bits before they are scaled back.
__extension__ typedef __int128 Wide;

// Held values beyond the 64-bit range are none: the caller makes them out of range.
std::optional<int64_t> roundToHeld(double d) {
    if (std::isnan(d)) return 0;
    const double r = std::round(d);  // halves away from zero
    if (!(r < 9223372036854775807.0) || !(r >= -9223372036854775808.0)) return std::nullopt;
    return static_cast<int64_t>(r);
}

QuantityElement heldOrBeyond(std::optional<int64_t> held) {
    return held ? QuantityElement(*held, false) : QuantityElement::beyondRange();
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Decimal notation with optional sign, fraction and exponent, plus NaN and Infinity.
std::optional<double> parseDouble(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    bool negative = false;
    std::string_view body = s;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Shape check: digits, optional point and digits (at least one digit overall), optional exponent.
    std::size_t i = 0, digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != body.size()) return std::nullopt;
    double d = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), d);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves d untouched on overflow/underflow; decide by the exponent sign
        d = (body.find("e-") != std::string_view::npos || body.find("E-") != std::string_view::npos)
                ? 0.0
                : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return std::nullopt;
    }
    return negative ? -d : d;
}

}  // namespace

QuantityElement QuantityElement::fromDouble(double d) {
    if (std::isnan(d)) return {0, false};
    return heldOrBeyond(roundToHeld(d * 10000.0));
}

QuantityElement QuantityElement::from(std::string_view text) {
    auto d = parseDouble(text);
    if (!d) return {0, true};
    return fromDouble(*d);
}

QuantityElement QuantityElement::from(const QString& text) {
    return from(text.toStdString());
}

QuantityElement QuantityElement::from(const nlohmann::ordered_json& json) {
    if (json.is_number()) return fromDouble(json.get<double>());
    if (json.is_string()) return from(json.get_ref<const std::string&>());
    return {0, true};
}

QuantityElement QuantityElement::plus(const QuantityElement& other) const {
    int64_t sum = 0;
    if (outOfRange || other.outOfRange || __builtin_add_overflow(value, other.value, &sum))
        return beyondRange();
    return {sum, false};
}

QuantityElement QuantityElement::minus(const QuantityElement& other) const {
    int64_t difference = 0;
    if (outOfRange || other.outOfRange || __builtin_sub_overflow(value, other.value, &difference))
        return beyondRange();
    return {difference, false};
}

QuantityElement QuantityElement::times(const QuantityElement& other) const {
    if (outOfRange || other.outOfRange) return beyondRange();
    const Wide product = static_cast<Wide>(value) * other.value;
    return heldOrBeyond(roundToHeld(static_cast<double>(product) / 10000.0));
}

QuantityElement QuantityElement::operator/(int64_t n) const {
    if (outOfRange) return beyondRange();
    if (n == 0) return {0, false};
    const Wide scaled = static_cast<Wide>(value) * 10000;
    return heldOrBeyond(roundToHeld(static_cast<double>(scaled) / (static_cast<double>(n) * 10000.0)));
}

std::string QuantityElement::toJson() const {
    // no figure at all rather than a made-up one: a quantity past the range never reads as 0
    if (outOfRange) return {};
    if (value > -(int64_t(1) << 53) && value < (int64_t(1) << 53)) {
        // exactly what the double form prints in this range, without the printf cost
        const uint64_t magnitude = value < 0 ? uint64_t(-value) : uint64_t(value);
        std::string text = std::to_string(magnitude / 10000);
        uint64_t fraction = magnitude % 10000;
        if (fraction != 0) {
            char digits[5] = {char('0' + fraction / 1000), char('0' + fraction / 100 % 10),
                              char('0' + fraction / 10 % 10), char('0' + fraction % 10), 0};
            std::size_t len = 4;
            while (digits[len - 1] == '0') --len;
            text += '.';
            text.append(digits, len);
        }
        return (value < 0) ? "-" + text : text;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value) / 10000.0);
    std::string text(buffer);
    // trailing zeros go, and the point with them when nothing is left behind it
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text.empty() || text == "-0") return "0";
    return text;
}

}  // namespace core_module
