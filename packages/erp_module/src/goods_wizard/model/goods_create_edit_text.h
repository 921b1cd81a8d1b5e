/*
 * Turns a value of nearly any type the wizard holds into display text, choosing the form at
 * compile time from its type. goodsTextField labels a value through goodsText, which unwraps
 * pointers and optionals and hands lists and maps to helpers that call it again for each element.
 * Records supply their own toString, usually built with goodsTextField and goodsRecordText, so
 * nested records are written at any depth.
 */
#pragma once

// How the wizard's states, records and events write their values: texts as they are, null for
// nothing, lists in brackets, maps in braces, records by their own text, server records as JSON.

#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace erp_module {

QString goodsJsonText(const nlohmann::ordered_json& value);

// Declared ahead because the list and map helpers call it and it calls them. Without this, a call
// for a std::string element would not find it, as argument-dependent lookup searches only std.
template <class T>
QString goodsText(const T& value);

template <class T>
QString goodsListText(const std::vector<T>& values) {
    QStringList parts;
    for (const auto& value : values) parts << goodsText(value);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Entries come in ascending key order, as std::map holds them: {1: 9.50, 2: 8}.
template <class K, class V>
QString goodsMapText(const std::map<K, V>& values) {
    QStringList parts;
    for (const auto& [key, value] : values) parts << goodsText(key) + QStringLiteral(": ") + goodsText(value);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// These traits match the exact template only. goodsText deduces T without const, so const values
// match as well.
template <class T>
struct GoodsTextIsVector : std::false_type {};
template <class T>
struct GoodsTextIsVector<std::vector<T>> : std::true_type {};
template <class T>
struct GoodsTextIsMap : std::false_type {};
template <class K, class V>
struct GoodsTextIsMap<std::map<K, V>> : std::true_type {};
template <class T>
struct GoodsTextIsOptional : std::false_type {};
template <class T>
struct GoodsTextIsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct GoodsTextIsShared : std::false_type {};
template <class T>
struct GoodsTextIsShared<std::shared_ptr<T>> : std::true_type {};

template <class T>
QString goodsText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return QString::fromStdString(value);
    } else if constexpr (std::is_same_v<T, QString>) {
        // bool has to be tested before the arithmetic branch, which would also accept it and write
        // 1 or 0.
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_same_v<T, GoodsCreateEditStep>) {
        return goodsCreateEditStepName(value, true);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return QString::number(value);
    } else if constexpr (GoodsTextIsOptional<T>::value || GoodsTextIsShared<T>::value) {
        // Empty pointers and optionals stop here, so the value is dereferenced only when there is
        // one.
        return value ? goodsText(*value) : QStringLiteral("null");
    } else if constexpr (GoodsTextIsVector<T>::value) {
        return goodsListText(value);
    } else if constexpr (GoodsTextIsMap<T>::value) {
        // A type with both toString and toJson takes the toString branch below; one with neither
        // fails to compile.
        return goodsMapText(value);
    } else if constexpr (requires { value.toString(); }) {
        return value.toString();
    } else {
        return goodsJsonText(value.toJson());
    }
}

// "name: value".
template <class T>
QString goodsTextField(const char* name, const T& value) {
    return QString::fromLatin1(name) + QStringLiteral(": ") + goodsText(value);
}

// "Name(a: 1, b: 2)".
QString goodsRecordText(const char* name, const QStringList& fields);

}  // namespace erp_module
