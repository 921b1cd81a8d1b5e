#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <string>

namespace erp_module {

// One unit of measure of a goods item with its multiple of the base unit. Every field holds a
// value from the start, so a unit is always writable. One unit is one unit id: equal and hashed
// by "goodUnitId" alone.
struct GoodsUnitData {
    PAVU_ENTITY_OWN_EQUALITY(GoodsUnitData);
    PAVU_FIELD(int64_t, nums) = 0;  // base units in one such unit
    PAVU_FIELD(std::string, name) = "";
    PAVU_FIELD(int64_t, goodUnitId) = 0;
    PAVU_FIELD(bool, disabled) = false;

    // Some unit lists carry the unit's id under "id": it fills a "goodUnitId" that is still 0.
    // "id" itself is never kept nor written.
    static void afterRead(GoodsUnitData& unit, const Json& map);

    bool operator==(const GoodsUnitData& other) const { return goodUnitId == other.goodUnitId; }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::GoodsUnitData> {
    std::size_t operator()(const erp_module::GoodsUnitData& unit) const noexcept {
        return std::hash<int64_t>{}(unit.goodUnitId);
    }
};
