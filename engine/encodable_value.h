#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/engine_export.h"

namespace engine {
class EncodableValue;
}

// Map keys are ordered by a total order of our own (see below). It is given as
// std::less, not as operator<: with C++20, `<` on a recursive std::variant makes
// the compiler check variant's own operator<=>, whose constraint depends on itself.
template <>
struct ENGINE_EXPORT std::less<engine::EncodableValue> {
    bool operator()(const engine::EncodableValue& a, const engine::EncodableValue& b) const;
};

namespace engine {

using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue>;

namespace detail {
using EncodableVariant = std::variant<std::monostate,        // null
                                      bool,                  //
                                      int32_t,               //
                                      int64_t,               //
                                      double,                //
                                      std::string,           //
                                      std::vector<uint8_t>,  //
                                      std::vector<int32_t>,  //
                                      std::vector<int64_t>,  //
                                      std::vector<float>,    //
                                      std::vector<double>,   //
                                      EncodableList,         //
                                      EncodableMap>;
}  // namespace detail

// A value that crosses a channel. It is a std::variant, so std::get_if, std::get,
// std::holds_alternative and std::visit work on it directly:
//     if (auto* text = std::get_if<std::string>(&value)) ...
class ENGINE_EXPORT EncodableValue : public detail::EncodableVariant {
public:
    using detail::EncodableVariant::EncodableVariant;
    using detail::EncodableVariant::operator=;

    EncodableValue() = default;
    // Without this a string literal would silently become a bool.
    EncodableValue(const char* text) : detail::EncodableVariant(std::string(text)) {}
    EncodableValue& operator=(const char* text) {
        detail::EncodableVariant::operator=(std::string(text));
        return *this;
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(*this); }

    // int32 or int64 as int64; callers must check that the value is one of them.
    int64_t LongValue() const;
    // Whether the value is an int32 or an int64.
    bool IsInteger() const;

    // Equality is by kind and value; 1 (int32) and 1 (int64) differ. Doubles compare
    // as numbers, so a NaN is not equal to itself (use the codec's bytes to compare those).
    friend ENGINE_EXPORT bool operator==(const EncodableValue& a, const EncodableValue& b);
    friend bool operator!=(const EncodableValue& a, const EncodableValue& b) { return !(a == b); }
    // A strict total order, so that any value can be a map key: first by kind (in the
    // order of the variant above), then by value; lists lexicographically; doubles by
    // IEEE total order (NaNs have a place too). std::less<EncodableValue> uses it;
    // write `EncodableValue::Less(a, b)` or `std::less<EncodableValue>{}(a, b)`, not `a < b`.
    static bool Less(const EncodableValue& a, const EncodableValue& b);
};

}  // namespace engine
