/*
 * Applies the ERP codec macro to the specification group and its values.
 */
#include "erp_module/src/entity/goods_attribute_group_data.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(GoodsGroupAttributeData)
PAVU_DEFINE_ERP_ENTITY(GoodsAttributeGroupData)
}  // namespace erp_module
