#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

// A price level of the enterprise; lines carry their price in each level (SkuDataLevePriceData).
// One grade is one id: records with the same id are equal whatever else they hold.
struct PriceGradeEntity {
    PAVU_ENTITY_OWN_EQUALITY(PriceGradeEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<bool>, state);  // false: not offered by the goods editor
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtCreateStr);
    PAVU_FIELD(Opt<std::string>, gmtModified);
    PAVU_FIELD(Opt<std::string>, gmtModifiedStr);
    PAVU_FIELD(Opt<bool>, isDeleted);  // true: not offered by the goods editor

    bool operator==(const PriceGradeEntity& other) const { return id == other.id; }
};

// The price levels the goods editor offers, as id and name: the grades with an id, a non-empty
// name, a state that is not false and not deleted, in list order.
std::vector<std::pair<int64_t, std::string>> goodsPriceLevels(const std::vector<PriceGradeEntity>& grades);

}  // namespace erp_module

template <>
struct std::hash<erp_module::PriceGradeEntity> {
    std::size_t operator()(const erp_module::PriceGradeEntity& grade) const noexcept {
        return std::hash<std::optional<int64_t>>{}(grade.id);
    }
};
