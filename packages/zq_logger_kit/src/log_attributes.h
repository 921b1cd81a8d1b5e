#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace zq_logger_kit {

// Text attributes of one log record, in insertion order (the error-tracking service shows them so).
class LogAttributes {
public:
    using Entry = std::pair<QString, QString>;

    LogAttributes() = default;
    LogAttributes(std::initializer_list<Entry> entries) {
        for (const auto& [k, v] : entries) set(k, v);
    }

    // A key set again keeps its place and takes the new value.
    void set(const QString& key, const QString& value) {
        for (auto& e : entries_)
            if (e.first == key) {
                e.second = value;
                return;
            }
        entries_.emplace_back(key, value);
    }
    std::optional<QString> value(const QString& key) const {
        for (const auto& e : entries_)
            if (e.first == key) return e.second;
        return std::nullopt;
    }
    bool contains(const QString& key) const { return value(key).has_value(); }
    bool isEmpty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const LogAttributes&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace zq_logger_kit
