/*
 * Defines the JSON codecs of the delivery info, its statistics and its form together.
 */
#include "erp_module/src/infrastructure/entity/delivery_info_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(DeliveryInfoEntity)
PAVU_DEFINE_ERP_ENTITY(DeliveryStatEntity)
PAVU_DEFINE_ERP_ENTITY(DeliveryInfoForm)
}  // namespace erp_module
