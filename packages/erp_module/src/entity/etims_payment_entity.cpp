/*
 * Applies the ERP codec macro to the tax authority's payment type.
 */
#include "erp_module/src/entity/etims_payment_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(EtimsPaymentEntity)
}  // namespace erp_module
