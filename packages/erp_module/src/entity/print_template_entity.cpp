/*
 * Instantiates the codecs of the print template from the single item up: first the value
 * descriptor, then the sections built from it, then the template.
 */
#include "erp_module/src/entity/print_template_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(PrintTemplateValueEntity)
PAVU_DEFINE_ERP_ENTITY(PrintTemplateCompany)
PAVU_DEFINE_ERP_ENTITY(PrintTemplateDocument)
PAVU_DEFINE_ERP_ENTITY(PrintTemplateCustomer)
PAVU_DEFINE_ERP_ENTITY(PrintTemplateTable)
PAVU_DEFINE_ERP_ENTITY(PrintTemplateTotal)
PAVU_DEFINE_ERP_ENTITY(PrintTemplateOther)
PAVU_DEFINE_ERP_ENTITY(PrintTemplateEntity)

}  // namespace erp_module
