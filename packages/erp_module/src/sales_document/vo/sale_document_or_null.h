#pragma once

// An optional value as the sales-document bodies write it: the value, or null without one.
// Include from .cpp files only: it brings the whole JSON library.

#include "zq_json_kit/src/json_value.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace erp_module {

template <class T>
zq_json_kit::Json saleDocumentOrNull(const std::optional<T>& value) {
    return value ? zq_json_kit::Json(*value) : zq_json_kit::Json(nullptr);
}

}  // namespace erp_module
