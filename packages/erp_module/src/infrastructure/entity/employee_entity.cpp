/*
 * Expands the shared entity codec macro for EmployeeEntity.
 */
#include "erp_module/src/infrastructure/entity/employee_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(EmployeeEntity)
}  // namespace erp_module
