#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace erp_module {

// One row of the expense-type choice; equal and hashed by its id alone.
struct ExpElectEntity {
    PAVU_ENTITY_OWN_EQUALITY(ExpElectEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);

    bool operator==(const ExpElectEntity& other) const { return id == other.id; }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::ExpElectEntity> {
    std::size_t operator()(const erp_module::ExpElectEntity& expense) const noexcept {
        return std::hash<std::optional<int64_t>>{}(expense.id);
    }
};
