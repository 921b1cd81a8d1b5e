#pragma once

// The debug text of a state declared with PAVU_STATE: "Name(field: value, ...)", every field in
// order. For the .cpp files that write the text (it walks the fields through the codec's walker).

#include "core_base/src/bloc/data_loading_status.h"
#include "core_module/src/ui/paging/paging_state.h"
#include "pos_module/src/screen/state_fields.h"
#include "zq_json_kit/src/field_walk.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace pos_module {

inline QString stateValueText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString stateValueText(const std::string& value) {
    return QString::fromStdString(value);
}
inline QString stateValueText(const QString& value) {
    return value;
}
inline QString stateValueText(core_module::DataLoadingStatus status) {
    return core_module::dataLoadingStatusName(status);
}
template <class T>
QString stateValueText(const std::optional<T>& value);
template <class T>
QString stateValueText(const std::vector<T>& values);
template <class Key, class Item>
QString stateValueText(const core_module::PagingState<Key, Item>& paging);

// Whole numbers as they are, values with their own text by it, records without one by their type;
// other types give a stateValueTextOf overload in their own namespace.
template <class T>
QString stateValueText(const T& value) {
    if constexpr (std::is_integral_v<T>) {
        return QString::number(value);
    } else if constexpr (requires { value.toString(); }) {
        return value.toString();
    } else if constexpr (requires { T::kName; }) {
        return QStringLiteral("Instance of '%1'")
            .arg(QLatin1String(T::kName.data(), qsizetype(T::kName.size())));
    } else {
        return stateValueTextOf(value);  // found by argument-dependent lookup
    }
}

template <class T>
QString stateValueText(const std::optional<T>& value) {
    return value ? stateValueText(*value) : QStringLiteral("null");
}

template <class T>
QString stateValueText(const std::vector<T>& values) {
    QStringList parts;
    for (const auto& value : values) parts << stateValueText(value);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// A paged list by its count of items, not the items themselves.
template <class Key, class Item>
QString stateValueText(const core_module::PagingState<Key, Item>& paging) {
    return QStringLiteral("PagingState(items: ") + QString::number(paging.snapshot().itemCount) +
           QStringLiteral(", keys: ") + stateValueText(paging.keys) + QStringLiteral(", error: ") +
           (paging.error ? paging.error->message : QStringLiteral("null")) +
           QStringLiteral(", hasNextPage: ") + stateValueText(paging.hasNextPage) +
           QStringLiteral(", isLoading: ") + stateValueText(paging.isLoading) + QLatin1Char(')');
}

template <class State>
QString stateFieldsText(const State& state) {
    QStringList fields;
    zq_json_kit::forEachField<State>([&](const auto& field) {
        fields << QLatin1String(field.key.data(), qsizetype(field.key.size())) + QStringLiteral(": ") +
                      stateValueText(state.*field.member);
    });
    return QLatin1String(State::kName.data(), qsizetype(State::kName.size())) + QLatin1Char('(') +
           fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace pos_module
