#pragma once

// A body's value that may be none: the value, or null. Include from .cpp files only: it brings the
// whole JSON library.

#include "zq_json_kit/src/json_value.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace zq_json_kit {

template <class T>
Json jsonOrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace zq_json_kit
