/*
 * Expands the codec macro for RetailerTypeItem, a choice in the feedback summary.
 */
#include "erp_module/src/entity/retailer_type_item.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(RetailerTypeItem)
}  // namespace erp_module
