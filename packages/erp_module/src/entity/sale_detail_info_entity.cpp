/*
 * Expands the codec macro for SaleDetailInfoEntity in this one source file.
 */
#include "erp_module/src/entity/sale_detail_info_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(SaleDetailInfoEntity)
}  // namespace erp_module
