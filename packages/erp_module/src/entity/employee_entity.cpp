/*
 * Gives the employee record its codec and settles a document's salesperson by id, asking the
 * picker's answer before the document's own record.
 */
#include "erp_module/src/entity/employee_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(EmployeeEntity)

std::optional<EmployeeEntity> askedSalesperson(const std::vector<EmployeeEntity>& elected, int64_t id,
                                               const std::optional<EmployeeEntity>& named) {
    for (const EmployeeEntity& person : elected)
        if (person.id == id) return person;
    // A record with the right id but an empty name is refused, so the caller gets nullopt instead
    // of a blank salesperson.
    if (named && named->id == id && !named->name.empty()) return named;
    return std::nullopt;
}

}  // namespace erp_module
