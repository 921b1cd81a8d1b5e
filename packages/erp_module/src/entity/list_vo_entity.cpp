/*
 * Defines the codec members for the three list filters sent as request bodies.
 */
#include "erp_module/src/entity/list_vo_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SaleListVo)
PAVU_DEFINE_ERP_ENTITY(PersonElectListVoEntity)
PAVU_DEFINE_ERP_ENTITY(GoodsListVoEntity)
}  // namespace erp_module
