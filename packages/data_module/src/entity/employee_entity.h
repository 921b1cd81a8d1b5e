#pragma once

#include "data_module/generated/json/json_field.h"

#include <cstdint>
#include <functional>

namespace data_module {

// A salesperson or cashier. The server sends partial employees (a shift's cashier without a
// number, say): id, name and number always hold a value (0 and the empty text when not read), so
// a record that holds one can always be written and stored. One employee is one id: equal and
// hashed by it alone.
struct EmployeeEntity {
    PAVU_ENTITY_OWN_EQUALITY(EmployeeEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, name);
    PAVU_FIELD(std::string, number);  // employee number
    PAVU_FIELD(JsonValue, state);
    PAVU_FIELD(JsonValue, warehouseType);

    // The salesperson of a contact map (the "salesman" of the user's information): "id",
    // "contactName" and "employeeNumber".
    static EmployeeEntity fromContactJson(const json::Json& map);

    bool operator==(const EmployeeEntity& other) const { return id == other.id; }
};

}  // namespace data_module

template <>
struct std::hash<data_module::EmployeeEntity> {
    std::size_t operator()(const data_module::EmployeeEntity& employee) const noexcept {
        return std::hash<int64_t>{}(employee.id);
    }
};
