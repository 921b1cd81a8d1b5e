/*
 * Gives the variant value type its integer access, its equality and a strict ordering, which also
 * serves std::less so that values can be map keys. Less first compares which alternative each side
 * holds and then, for equal alternatives, hands both to lessThan, which recurses through Less for
 * lists and maps.
 */
#include "engine/encodable_value.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

namespace {

// IEEE total order: flipping the magnitude bits of negatives makes the bit
// patterns compare like the numbers, with NaNs at both ends.
int64_t orderKey(double value) {
    const auto bits = std::bit_cast<int64_t>(value);
    // The sign bit stays and the other bits flip. As floats, -1 is 0xBF800000 and -2 is
    // 0xC0000000; their keys are 0xC07FFFFF and 0xBFFFFFFF, so -2 sorts first. -0.0 gets key -1,
    // just below the 0 of +0.0.
    return bits < 0 ? bits ^ INT64_MAX : bits;
}
int32_t orderKey(float value) {
    const auto bits = std::bit_cast<int32_t>(value);
    return bits < 0 ? bits ^ INT32_MAX : bits;
}

template <typename T>
bool lessThan(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
        return orderKey(a) < orderKey(b);
    } else if constexpr (std::is_same_v<T, std::vector<double>> || std::is_same_v<T, std::vector<float>>) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](auto x, auto y) { return orderKey(x) < orderKey(y); });
    } else if constexpr (std::is_same_v<T, EncodableList>) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), &EncodableValue::Less);
    } else if constexpr (std::is_same_v<T, EncodableMap>) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](const auto& x, const auto& y) {
                                                // Entries compare by key first; the items decide
                                                // only when neither key is less than the other.
                                                if (EncodableValue::Less(x.first, y.first)) return true;
                                                if (EncodableValue::Less(y.first, x.first)) return false;
                                                return EncodableValue::Less(x.second, y.second);
                                            });
    } else if constexpr (std::is_same_v<T, std::monostate>) {
        return false;
    } else {
        return a < b;
    }
}

}  // namespace

int64_t EncodableValue::LongValue() const {
    if (const auto* small = std::get_if<int32_t>(this)) return *small;
    // Throws std::bad_variant_access when the value holds neither integer type; IsInteger tells
    // beforehand.
    return std::get<int64_t>(*this);
}

bool EncodableValue::IsInteger() const {
    return std::holds_alternative<int32_t>(*this) || std::holds_alternative<int64_t>(*this);
}

bool operator==(const EncodableValue& a, const EncodableValue& b) {
    // The casts pick the variant's own comparison; without them this operator would call itself.
    return static_cast<const detail::EncodableVariant&>(a) == static_cast<const detail::EncodableVariant&>(b);
}

bool EncodableValue::Less(const EncodableValue& a, const EncodableValue& b) {
    // Values of different types never tie: an int32_t 5 and an int64_t 5 are two distinct keys.
    // Past this line both sides hold the same type, so the std::get below cannot throw.
    if (a.index() != b.index()) return a.index() < b.index();
    return std::visit(
        [&b](const auto& left) {
            using T = std::decay_t<decltype(left)>;
            return lessThan<T>(left, std::get<T>(b));
        },
        static_cast<const detail::EncodableVariant&>(a));
}

}  // namespace engine

bool std::less<engine::EncodableValue>::operator()(const engine::EncodableValue& a,
                                                   const engine::EncodableValue& b) const {
    return engine::EncodableValue::Less(a, b);
}
