#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace core_module {

// A quantity with four decimal places held as one integer (1.5 is 15000), so sums and comparisons
// are exact. Made from numbers or numeric texts through double precision, halves away from zero.
// A reading or a result past the 64-bit range is out of range: never wrapped nor saturated, it
// stays out of range through every later operation, for the caller to refuse and report.
class QuantityElement {
public:
    int64_t value = 0;
    bool isNull = false;      // made from something that is no number; value is then 0
    bool outOfRange = false;  // past the range (value is then 0 and means nothing)

    constexpr QuantityElement() = default;
    constexpr QuantityElement(int64_t held, bool null) : value(held), isNull(null) {}

    static QuantityElement from(const QuantityElement& q) { return q; }
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) static QuantityElement from(N number) {
        // a whole number whose held value a double holds exactly reads through it as itself
        if constexpr (std::is_integral_v<N>)
            if (std::cmp_less_equal(number, kExactWhole) && std::cmp_greater_equal(number, -kExactWhole))
                return {static_cast<int64_t>(number) * 10000, false};
        return fromDouble(static_cast<double>(number));
    }
    static QuantityElement from(bool) { return {0, true}; }
    static QuantityElement from(std::string_view text);
    static QuantityElement from(const char* text) {
        return text ? from(std::string_view(text)) : from(std::nullopt);
    }
    static QuantityElement from(const std::string& text) { return from(std::string_view(text)); }
    static QuantityElement from(const QString& text);
    static QuantityElement from(std::nullopt_t) { return {0, true}; }
    // A JSON number or numeric text; anything else is an unreadable quantity.
    static QuantityElement from(const nlohmann::ordered_json& json);
    // The largest whole number whose held value (times 10^4) is below 2^53.
    static constexpr int64_t kExactWhole = (int64_t{1} << 53) / 10000;
    static constexpr QuantityElement beyondRange() {
        QuantityElement q;
        q.outOfRange = true;
        return q;
    }

    template <class V>
    QuantityElement operator+(const V& v) const {
        return plus(from(v));
    }
    template <class V>
    QuantityElement operator-(const V& v) const {
        return minus(from(v));
    }
    template <class V>
    QuantityElement operator*(const V& v) const {
        return times(from(v));
    }
    // Divided by a whole number, kept to four places; by 0 gives 0.
    QuantityElement operator/(int64_t n) const;

    template <class V>
    bool operator>(const V& v) const {
        return value > from(v).value;
    }
    template <class V>
    bool operator<=(const V& v) const {
        return value <= from(v).value;
    }
    template <class V>
    bool operator<(const V& v) const {
        return value < from(v).value;
    }
    int compareTo(const QuantityElement& other) const {
        return value < other.value ? -1 : value > other.value ? 1 : 0;
    }

    bool operator==(const QuantityElement&) const = default;

    // The held value divided by 10,000, truncated toward zero.
    int64_t toInt() const { return value / 10000; }
    // Shortest text with at most four places: 1.5, 12, 0.0001, -0.5; an empty text out of range.
    std::string toJson() const;
    QString toString() const { return QString::fromStdString(toJson()); }

private:
    static QuantityElement fromDouble(double d);
    QuantityElement plus(const QuantityElement& other) const;
    QuantityElement minus(const QuantityElement& other) const;
    QuantityElement times(const QuantityElement& other) const;
};

}  // namespace core_module
