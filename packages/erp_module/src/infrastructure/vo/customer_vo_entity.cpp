/*
 * Defines the JSON codec of CustomerVOEntity through the shared entity macro.
 */
#include "erp_module/src/infrastructure/vo/customer_vo_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CustomerVOEntity)
}  // namespace erp_module
