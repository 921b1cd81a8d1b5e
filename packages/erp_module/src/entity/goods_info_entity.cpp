/*
 * Guards the optional goods data: the caller gets a copy of it or a failure that names the field.
 */
#include "erp_module/src/entity/goods_info_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(GoodsInfoEntity)

core_module::Either<JsonConvertError, SpuData> GoodsInfoEntity::spu() const {
    if (!spuData) return core_module::Left{JsonConvertError::unsetField("spuData")};
    return core_module::Right{*spuData};
}

}  // namespace erp_module
