#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zq_database_kit {

// One SQLite value: NULL, a 64-bit integer, a real, a text or a blob.
class DbValue {
public:
    using Blob = std::vector<std::uint8_t>;

    DbValue() = default;
    DbValue(std::nullptr_t) {}
    DbValue(bool v) : value_(std::int64_t{v ? 1 : 0}) {}
    DbValue(int v) : value_(std::int64_t{v}) {}
    DbValue(long v) : value_(std::int64_t{v}) {}
    DbValue(long long v) : value_(std::int64_t{v}) {}
    DbValue(unsigned v) : value_(std::int64_t{v}) {}
    DbValue(double v) : value_(v) {}
    DbValue(const char* v) : value_(std::string(v)) {}
    DbValue(std::string v) : value_(std::move(v)) {}
    DbValue(std::string_view v) : value_(std::string(v)) {}
    DbValue(Blob v) : value_(std::move(v)) {}
    template <class T>
    DbValue(const std::optional<T>& v) {
        if (v) *this = DbValue(*v);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(value_); }
    bool isReal() const { return std::holds_alternative<double>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    bool isBlob() const { return std::holds_alternative<Blob>(value_); }

    // Strict readers: a value of another storage class reads as absent, except that
    // an integer also reads as a real.
    std::optional<std::int64_t> toInt() const;
    std::optional<double> toReal() const;
    std::optional<std::string> toText() const;
    const Blob* blob() const { return std::get_if<Blob>(&value_); }

    const auto& variant() const { return value_; }
    bool operator==(const DbValue&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string, Blob> value_;
};

// Column values in column order: a result row, or the values of an insert or update.
class DbRow {
public:
    using Entry = std::pair<std::string, DbValue>;

    DbRow() = default;
    DbRow(std::initializer_list<Entry> entries);

    // Replaces the value of a column already present, else appends the column.
    void set(std::string column, DbValue value);
    const DbValue* find(std::string_view column) const;
    // The column's value; NULL when the row has no such column.
    DbValue value(std::string_view column) const;
    bool contains(std::string_view column) const { return find(column) != nullptr; }

    const std::vector<Entry>& entries() const { return entries_; }
    // The entries handed over, the row left empty: a row made only to be bound gives its texts up.
    std::vector<Entry> takeEntries() && { return std::move(entries_); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const DbRow&) const = default;

    // The values as console text: "{column=value, ...}", null for NULL.
    std::string debugText() const;

private:
    std::vector<Entry> entries_;
};

using DbArgs = std::vector<DbValue>;

}  // namespace zq_database_kit
