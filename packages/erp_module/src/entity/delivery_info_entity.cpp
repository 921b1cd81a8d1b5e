#include "erp_module/src/entity/delivery_info_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(DeliveryInfoEntity)
PAVU_DEFINE_ERP_ENTITY(DeliveryStatEntity)
PAVU_DEFINE_ERP_ENTITY(DeliveryInfoForm)
}  // namespace erp_module
