#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>

namespace core_module {

// The class name without namespaces and template arguments, as log lines show it ("CartListBloc").
QString shortTypeName(const std::type_info& type);

// The what() of the exception being handled (call inside a catch block only); "unknown exception"
// for a thrown value that is no std::exception.
std::string currentExceptionText();

template <class>
inline constexpr bool kIsVariant = false;
template <class... Ts>
inline constexpr bool kIsVariant<std::variant<Ts...>> = true;

template <class T>
QString toText(const T& value);

namespace detail {
// A variant's alternatives through tables of plain functions, one table per variant type: far
// lighter to compile than std::visit, which every bloc's events went through twice.
template <class Variant, std::size_t I>
const void* alternativeAt(const Variant& v) {
    return std::get_if<I>(&v);
}
template <class T>
QString alternativeText(const void* alternative) {
    return toText(*static_cast<const T*>(alternative));
}
template <class>
struct VariantTables;
template <class... Ts>
struct VariantTables<std::variant<Ts...>> {
    using Variant = std::variant<Ts...>;
    template <std::size_t... I>
    static const void* at(const Variant& v, std::index_sequence<I...>) {
        static constexpr const void* (*const table[])(const Variant&) = {&alternativeAt<Variant, I>...};
        return table[v.index()](v);
    }
    static constexpr const std::type_info* types[] = {&typeid(Ts)...};
    static constexpr QString (*const texts[])(const void*) = {&alternativeText<Ts>...};
};
}  // namespace detail

// The type and the address of the alternative a variant holds.
template <class Variant>
std::pair<const std::type_info&, const void*> activeAlternative(const Variant& v) {
    using Tables = detail::VariantTables<Variant>;
    if (v.valueless_by_exception()) throw std::bad_variant_access();
    return {*Tables::types[v.index()],
            Tables::at(v, std::make_index_sequence<std::variant_size_v<Variant>>{})};
}

// The text of a value in log lines: its toString() when it has one, the alternative's text for a
// variant, the number for numbers, otherwise the short type name.
template <class T>
QString toText(const T& value) {
    if constexpr (kIsVariant<T>) {
        const auto alternative = activeAlternative(value);
        return detail::VariantTables<T>::texts[value.index()](alternative.second);
    } else if constexpr (requires {
                             { value.toString() } -> std::convertible_to<QString>;
                         }) {
        return value.toString();
    } else if constexpr (requires {
                             { value.toString() } -> std::convertible_to<std::string>;
                         }) {
        return QString::fromStdString(value.toString());
    } else if constexpr (std::is_convertible_v<T, QString>) {
        return QString(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return QString::fromStdString(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_arithmetic_v<T>) {
        return QString::number(value);
    } else {
        return shortTypeName(typeid(value));
    }
}

}  // namespace core_module
