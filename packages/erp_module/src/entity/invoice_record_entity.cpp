/*
 * Defines the codec members for the invoice list row, its three nested parts and the totals of the
 * list query.
 */
#include "erp_module/src/entity/invoice_record_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(InvoiceRecordUserData)
PAVU_DEFINE_ERP_ENTITY(InvoiceRecordFrameData)
PAVU_DEFINE_ERP_ENTITY(InvoiceRecordStr)
PAVU_DEFINE_ERP_ENTITY(InvoiceRecordEntity)
PAVU_DEFINE_ERP_ENTITY(InvoiceStatEntity)

}  // namespace erp_module
