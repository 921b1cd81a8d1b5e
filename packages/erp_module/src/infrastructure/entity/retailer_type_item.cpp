/*
 * Defines the JSON codec of RetailerTypeItem through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/retailer_type_item.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(RetailerTypeItem)
}  // namespace erp_module
