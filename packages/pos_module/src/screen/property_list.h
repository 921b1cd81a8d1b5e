#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

// The hash of a POS state or view-data value, in agreement with its equality. A state declared with
// PAVU_STATE hashes over its fields: propertyHash(zq_json_kit::stateFieldsTie(*this)) (CartListState);
// one whose fields have no hash of their own mixes them with propertyHashCombine
// (OrderVerificationDetailState).
namespace pos_module {

inline std::size_t propertyHashCombine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// The hash of one property: std::hash where it exists, element-wise for lists and optionals, the
// time points by their count, the value's own hash() where it has one; other types give a
// propertyHashOfCustom overload in their own namespace.
template <class T>
std::size_t propertyHashOf(const T& value);

template <class T>
std::size_t propertyHashOf(const std::optional<T>& value) {
    return value ? propertyHashCombine(1, propertyHashOf(*value)) : 0;
}

template <class T>
std::size_t propertyHashOf(const std::vector<T>& values) {
    std::size_t seed = values.size();
    for (const auto& v : values) seed = propertyHashCombine(seed, propertyHashOf(v));
    return seed;
}

template <class T>
std::size_t propertyHashOf(const T& value) {
    if constexpr (requires { value.hash(); }) {
        return value.hash();
    } else if constexpr (requires { std::hash<T>{}(value); }) {
        return std::hash<T>{}(value);
    } else if constexpr (requires { value.time_since_epoch().count(); }) {
        return std::hash<long long>{}(static_cast<long long>(value.time_since_epoch().count()));
    } else {
        return propertyHashOfCustom(value);  // found by argument-dependent lookup
    }
}

template <class... Ts>
std::size_t propertyHash(const std::tuple<Ts...>& props) {
    std::size_t seed = sizeof...(Ts);
    std::apply([&](const auto&... p) { ((seed = propertyHashCombine(seed, propertyHashOf(p))), ...); },
               props);
    return seed;
}

}  // namespace pos_module
