#pragma once

#include "data_module/generated/json/json_field.h"

#include <functional>

namespace data_module {

// An industry of the company sign-up form. The chosen industry is matched by id alone (the
// drop-down keeps its selection across a reload whose names may differ); final, so that no
// derived record compares equal to one.
struct IndustryEntity final {
    PAVU_ENTITY_OWN_EQUALITY(IndustryEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, name);
    PAVU_FIELD(std::string, memo);
    PAVU_FIELD(std::string, gmtCreate);
    PAVU_FIELD(std::string, gmtModified);
    PAVU_FIELD(bool, isDeleted) = false;

    bool operator==(const IndustryEntity& other) const { return id == other.id; }
};

}  // namespace data_module

// Agrees with the equality: the id alone.
template <>
struct std::hash<data_module::IndustryEntity> {
    std::size_t operator()(const data_module::IndustryEntity& industry) const noexcept {
        return std::hash<int64_t>{}(industry.id);
    }
};
