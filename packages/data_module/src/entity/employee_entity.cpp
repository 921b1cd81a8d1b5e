/*
 * Expands the entity macro for EmployeeEntity and builds an employee from a contact map, whose
 * keys differ from the field names.
 */
#include "data_module/src/entity/employee_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(EmployeeEntity)

EmployeeEntity EmployeeEntity::fromContactJson(const json::Json& map) {
    EmployeeEntity employee;
    if (!map.is_object()) return employee;
    const auto& convert = json::jsonConvert();
    // Returns a reference, so the null for a missing key has to be static; a local one would
    // dangle. A value that does not convert leaves its field's default.
    const auto entry = [&map](const char* key) -> const json::Json& {
        static const json::Json absent;
        const auto it = map.find(key);
        return it == map.end() ? absent : *it;
    };
    if (auto id = convert.convert<int64_t>(entry("id"))) employee.id = *id;
    if (auto name = convert.convert<std::string>(entry("contactName"))) employee.name = std::move(*name);
    if (auto number = convert.convert<std::string>(entry("employeeNumber")))
        employee.number = std::move(*number);
    return employee;
}

}  // namespace data_module
