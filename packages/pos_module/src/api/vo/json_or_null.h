#pragma once

#include <nlohmann/json.hpp>

#include <optional>

namespace pos_module {

// A body's value that may be none: the value, or null.
template <class T>
nlohmann::ordered_json jsonOrNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace pos_module
