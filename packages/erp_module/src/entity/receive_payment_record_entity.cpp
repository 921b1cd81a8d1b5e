/*
 * Expands the codec macro for the receipt list's row and for its totals.
 */
#include "erp_module/src/entity/receive_payment_record_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(ReceivePaymentRecordEntity)
PAVU_DEFINE_ERP_ENTITY(ReceivePaymentStatEntity)

}  // namespace erp_module
