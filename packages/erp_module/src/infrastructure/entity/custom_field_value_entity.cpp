/*
 * Defines the JSON codec of CustomFieldValueEntity through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/custom_field_value_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CustomFieldValueEntity)
}  // namespace erp_module
