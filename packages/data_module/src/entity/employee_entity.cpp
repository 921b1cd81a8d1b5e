#include "data_module/src/entity/employee_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(EmployeeEntity)

}  // namespace data_module
