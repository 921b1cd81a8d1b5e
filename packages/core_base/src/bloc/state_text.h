#pragma once

// The debug text of a bloc state declared with PAVU_STATE: "Name(field: value, ...)", every field
// in order. For the .cpp that writes a state's text (it walks the fields).

#include "core_base/src/bloc/data_loading_status.h"
#include "zq_json_kit/src/field_walk.h"
#include "zq_json_kit/src/state_fields.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <concepts>
#include <type_traits>

namespace core_module {

// Lambdas, one a type, that word the values a state words its own way.
template <class... Words>
struct StateWords : Words... {
    using Words::operator()...;
};
template <class... Words>
StateWords(Words...) -> StateWords<Words...>;

// Words a state may add to its StateWords when its maps are short and its records small: maps read
// entry by entry ("{id: value, ...}"), records as their JSON.
struct StateMapsByEntry {
    void operator()() const = delete;  // no word of its own
};
struct StateRecordsAsJson {
    void operator()() const = delete;
};

// A value by the state's own words if they take its type, else: flags, numbers and texts as they
// are, dates as ISO text, nothing as "null", lists as "[a, b]", maps and paged lists by their
// counts (a log line stays short however long the list), values with their own text by it, records
// by their type ("Instance of 'CustomerEntity'"), unless the words say otherwise (below).
template <class Own>
class StateValueText {
public:
    explicit StateValueText(const Own& own) : own_(own) {}

    template <class T>
    QString operator()(const T& value) const {
        if constexpr (requires {
                          { own_(value) } -> std::convertible_to<QString>;
                      }) {
            return own_(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? QStringLiteral("true") : QStringLiteral("false");
        } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
            return QString::number(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return QString::fromStdString(value);
        } else if constexpr (std::is_same_v<T, QString>) {
            return value;
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            return value.toString(Qt::ISODate);
        } else if constexpr (std::is_same_v<T, DataLoadingStatus>) {
            return dataLoadingStatusName(value);
        } else if constexpr (requires {
                                 value.has_value();
                                 *value;
                             }) {
            return value ? (*this)(*value) : QStringLiteral("null");
        } else if constexpr (requires {
                                 value.get();
                                 *value;
                             }) {
            return value ? (*this)(*value) : QStringLiteral("null");
        } else if constexpr (requires {
                                 value.snapshot();
                                 value.keys;
                             }) {
            const auto snapshot = value.snapshot();
            return QStringLiteral(
                       "PagingState(items: %1, keys: %2, error: %3, hasNextPage: %4, isLoading: %5)")
                .arg(snapshot.itemCount)
                .arg(value.keys.size())
                .arg(snapshot.error ? snapshot.error->message : QStringLiteral("null"),
                     (*this)(snapshot.hasNextPage), (*this)(snapshot.isLoading));
        } else if constexpr (requires { typename T::mapped_type; } &&
                             std::is_base_of_v<StateMapsByEntry, Own>) {
            QStringList entries;
            for (const auto& [key, entry] : value)
                entries << (*this)(key) + QStringLiteral(": ") + (*this)(entry);
            return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
        } else if constexpr (requires {
                                 typename T::mapped_type;
                                 value.size();
                             }) {
            return QStringLiteral("{%1 entries}").arg(value.size());
        } else if constexpr (requires {
                                 value.begin();
                                 value.end();
                             }) {
            QStringList items;
            for (const auto& item : value) items << (*this)(item);
            return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
        } else if constexpr (requires {
                                 { value.toString() } -> std::convertible_to<QString>;
                             }) {
            return value.toString();
        } else if constexpr (requires { value.toJson().dump(); } &&
                             std::is_base_of_v<StateRecordsAsJson, Own>) {
            return QString::fromStdString(value.toJson().dump());
        } else {
            static_assert(
                requires { T::kName; }, "a state field's type needs the state's own words");
            return QStringLiteral("Instance of '%1'")
                .arg(QLatin1String(T::kName.data(), qsizetype(T::kName.size())));
        }
    }

private:
    const Own& own_;
};

template <class State, class Own = StateWords<>>
QString stateText(const State& state, const Own& own = {}) {
    const StateValueText<Own> valueText(own);
    QStringList fields;
    zq_json_kit::forEachField<State>([&](const auto& field) {
        fields << QLatin1String(field.key.data(), qsizetype(field.key.size())) + QStringLiteral(": ") +
                      valueText(state.*field.member);
    });
    return QLatin1String(State::kName.data(), qsizetype(State::kName.size())) + QLatin1Char('(') +
           fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace core_module
