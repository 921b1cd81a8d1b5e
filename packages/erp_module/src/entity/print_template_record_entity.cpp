/*
 * Expands the codec macro for the stored print configuration, whose templateValue stays unparsed
 * text.
 */
#include "erp_module/src/entity/print_template_record_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(PrintTemplateRecordEntity)

}  // namespace erp_module
