/*
 * Supplies the definitions behind three list entity types through one shared macro, with no
 * hand-written logic.
 */
#include "erp_module/src/infrastructure/vo/list_vo_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SaleListVo)
PAVU_DEFINE_ERP_ENTITY(PersonElectListVoEntity)
PAVU_DEFINE_ERP_ENTITY(GoodsListVoEntity)
}  // namespace erp_module
