#include "erp_module/src/entity/payback_period_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(PaybackPeriodEntity)
}  // namespace erp_module
