/*
 * Defines the JSON codecs of an invoice's info and of its form part.
 */
#include "erp_module/src/infrastructure/entity/invoice_info_entity.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(InvoiceInfoFormEntity)
PAVU_DEFINE_ERP_ENTITY(InvoiceInfoEntity)
}  // namespace erp_module
