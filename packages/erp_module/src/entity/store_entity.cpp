/*
 * Defines the codecs of a store and of its payment methods.
 */
#include "erp_module/src/entity/store_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(StorePaymentEntity)
PAVU_DEFINE_ERP_ENTITY(StoreEntity)
}  // namespace erp_module
