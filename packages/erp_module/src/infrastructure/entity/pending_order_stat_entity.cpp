/*
 * Defines the JSON codec of PendingOrderStatEntity through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/pending_order_stat_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(PendingOrderStatEntity)
}  // namespace erp_module
