/*
 * Instantiates the payment receipt codecs, with account and line ahead of the form and the whole
 * receipt.
 */
#include "erp_module/src/entity/receive_payment_detail_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(ReceivePaymentDetailInfoAccountData)
PAVU_DEFINE_ERP_ENTITY(ReceivePaymentDetailInfo)
PAVU_DEFINE_ERP_ENTITY(ReceivePaymentDetailForm)
PAVU_DEFINE_ERP_ENTITY(ReceivePaymentDetailEntity)

}  // namespace erp_module
