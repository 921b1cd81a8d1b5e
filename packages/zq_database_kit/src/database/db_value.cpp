/*
 * Reads one value strictly by its stored type, and keeps a row as a plain list of column and value
 * pairs. Lookups scan from the front and compare names exactly, case included; set() keeps each
 * name unique.
 */
#include "zq_database_kit/src/database/db_value.h"

namespace zq_database_kit {

std::optional<std::int64_t> DbValue::toInt() const {
    if (const auto* v = std::get_if<std::int64_t>(&value_)) return *v;
    return std::nullopt;
}

std::optional<double> DbValue::toReal() const {
    if (const auto* v = std::get_if<double>(&value_)) return *v;
    // An integer 3 reads as 3.0; beyond 2^53 the nearest double may differ from the stored
    // integer.
    if (const auto* v = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*v);
    return std::nullopt;
}

std::optional<std::string> DbValue::toText() const {
    if (const auto* v = std::get_if<std::string>(&value_)) return *v;
    return std::nullopt;
}

DbRow::DbRow(std::initializer_list<Entry> entries) {
    for (const auto& [column, value] : entries) set(column, value);
}

void DbRow::set(std::string column, DbValue value) {
    // A repeated column keeps its first place and takes the last value: a=1, b=2, a=3 gives a=3,
    // b=2.
    for (auto& entry : entries_) {
        if (entry.first == column) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(column), std::move(value));
}

// The pointer leads into entries_, so a later set() that appends may invalidate it.
const DbValue* DbRow::find(std::string_view column) const {
    for (const auto& entry : entries_) {
        if (entry.first == column) return &entry.second;
    }
    return nullptr;
}

DbValue DbRow::value(std::string_view column) const {
    const DbValue* v = find(column);
    return v ? *v : DbValue();
}

std::string DbRow::debugText() const {
    std::string text = "{";
    for (const auto& [column, value] : entries_) {
        if (text.size() > 1) text += ", ";
        const auto valueText = value.toText();
        text += column + "=" + (valueText ? *valueText : std::string("null"));
    }
    return text + "}";
}

}  // namespace zq_database_kit
