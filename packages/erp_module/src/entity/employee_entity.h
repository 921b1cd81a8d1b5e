#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// An employee of the company, chosen as the salesperson of a document (the data module has
// another class of this name). "id", "name" and "number" always hold a value, so the record is
// always writable. One employee is one id: equal and hashed by it alone.
struct EmployeeEntity {
    PAVU_ENTITY_OWN_EQUALITY(EmployeeEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, name) = "";
    PAVU_FIELD(std::string, number) = "";
    PAVU_FIELD(JsonValue, state);  // carried as received
    PAVU_FIELD(JsonValue, warehouseType);

    bool operator==(const EmployeeEntity& other) const { return id == other.id; }
};

// The salesperson a document names by `id`, out of the salesperson picker's answer for that id: the
// entry with that id, else the document's own record of him when it has his name; never another one.
std::optional<EmployeeEntity> askedSalesperson(const std::vector<EmployeeEntity>& elected, int64_t id,
                                               const std::optional<EmployeeEntity>& named = std::nullopt);

}  // namespace erp_module

template <>
struct std::hash<erp_module::EmployeeEntity> {
    std::size_t operator()(const erp_module::EmployeeEntity& employee) const noexcept {
        return std::hash<int64_t>{}(employee.id);
    }
};
