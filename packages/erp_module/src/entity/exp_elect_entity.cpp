#include "erp_module/src/entity/exp_elect_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(ExpElectEntity)
}  // namespace erp_module
