#include "erp_module/src/entity/pending_order_stat_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(PendingOrderStatEntity)
}  // namespace erp_module
