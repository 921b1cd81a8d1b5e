/*
 * Defines the codec members of the invoice head and invoice detail.
 */
#include "erp_module/src/entity/invoice_info_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(InvoiceInfoFormEntity)
PAVU_DEFINE_ERP_ENTITY(InvoiceInfoEntity)
}  // namespace erp_module
