#pragma once

// Walking the declared fields of a record, for the modules' codecs (not for record headers).

#include "zq_json_kit/src/json_field.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace zq_json_kit {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsRequired : std::false_type {};
template <class T, class E>
struct IsRequired<Required<T, E>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class E, int I = 0>
constexpr int fieldCount() {
    if constexpr (requires { E::pavuField(FieldIndex<I>{}); })
        return fieldCount<E, I + 1>();
    else
        return I;
}

// The struct's own fields and those of its declared base (PavuBase).
template <class E>
constexpr int allFieldCount() {
    if constexpr (requires { typename E::PavuBase; })
        return fieldCount<E>() + allFieldCount<typename E::PavuBase>();
    else
        return fieldCount<E>();
}

// The declared fields in order; those of a declared base (PavuBase) follow the struct's own, or
// come before them in a record that declares its base first (PAVU_ENTITY_AFTER_BASE).
template <class E, class F>
void forEachField(F&& f) {
    constexpr bool baseFirst = requires {
        E::pavuBaseFirst;
    };
    if constexpr (baseFirst) forEachField<typename E::PavuBase>(f);
    [&]<int... I>(std::integer_sequence<int, I...>) {
        (f(E::pavuField(FieldIndex<I>{})), ...);
    }
    (std::make_integer_sequence<int, fieldCount<E>()>{});
    if constexpr (!baseFirst && requires { typename E::PavuBase; }) forEachField<typename E::PavuBase>(f);
}

// Keys usually come in field order (our own writers put them so): look at the next entry first.
inline const Json* lookup(const Json::object_t& object, std::string_view key, std::size_t& hint) {
    const auto begin = object.begin();
    const std::size_t size = object.size();
    if (hint < size && (begin + static_cast<std::ptrdiff_t>(hint))->first == key) {
        return &(begin + static_cast<std::ptrdiff_t>(hint++))->second;
    }
    for (std::size_t i = 0; i < size; ++i) {
        const auto& entry = *(begin + static_cast<std::ptrdiff_t>(i));
        if (entry.first == key) {
            hint = i + 1;
            return &entry.second;
        }
    }
    return nullptr;
}

// Appends a key known to be new to a record's map, building its value in place: a temporary Json
// would cost a destroy per value, and a page of records makes tens of thousands.
template <class... Args>
Json& appendEntry(Json::object_t& object, std::string_view key, Args&&... args) {
    return object
        .Container::emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                 std::forward_as_tuple(std::forward<Args>(args)...))
        .second;
}

}  // namespace zq_json_kit
