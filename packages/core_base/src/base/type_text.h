#pragma once

#include <QString>

#include <string>
#include <typeinfo>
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

// The text of a value in log lines: its toString() when it has one, the alternative's text for a
// variant, the number for numbers, otherwise the short type name.
template <class T>
QString toText(const T& value) {
    if constexpr (kIsVariant<T>) {
        return std::visit([](const auto& alt) { return toText(alt); }, value);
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
