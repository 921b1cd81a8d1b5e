#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace erp_module {

// One row of the generic choice sheets (fund accounts, retail stores); equal and hashed by its
// id alone.
struct BottomSheetSelectorEntity {
    PAVU_ENTITY_OWN_EQUALITY(BottomSheetSelectorEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(JsonValue, warehouseType);

    bool operator==(const BottomSheetSelectorEntity& other) const { return id == other.id; }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::BottomSheetSelectorEntity> {
    std::size_t operator()(const erp_module::BottomSheetSelectorEntity& row) const noexcept {
        return std::hash<std::optional<int64_t>>{}(row.id);
    }
};
