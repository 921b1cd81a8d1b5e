/*
 * Defines the JSON codec of SaleDetailInfoEntity, whose parts are entities themselves.
 */
#include "erp_module/src/infrastructure/entity/sale_detail_info_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SaleDetailInfoEntity)
}  // namespace erp_module
