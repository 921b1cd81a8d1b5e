#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <string>

namespace erp_module {

// A goods or customer category with its sub-categories, to any depth. "id", "pid" and "name" are
// required: reading one unset fails with the module's error. Equal by id alone (both must be set).
// Written with null for an unset "id", "pid" or "name": a customer whose category came without a
// "pid" must still be writable.
struct BaseCategoryEntity {
    PAVU_ENTITY_OWN_EQUALITY(BaseCategoryEntity);
    PAVU_ERP_REQUIRED(int64_t, id);
    PAVU_ERP_REQUIRED(int64_t, pid);  // the parent category
    PAVU_ERP_REQUIRED(std::string, name);
    PAVU_FIELD(Opt<List<BaseCategoryEntity>>, sub);

    bool operator==(const BaseCategoryEntity& other) const { return this == &other || *id == *other.id; }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::BaseCategoryEntity> {
    // Fails like the equality when the id is unset.
    std::size_t operator()(const erp_module::BaseCategoryEntity& category) const {
        return std::hash<int64_t>{}(*category.id);
    }
};
