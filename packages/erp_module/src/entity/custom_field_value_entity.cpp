/*
 * Expands the entity definition macro for CustomFieldValueEntity, a key and value pair.
 */
#include "erp_module/src/entity/custom_field_value_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CustomFieldValueEntity)
}  // namespace erp_module
