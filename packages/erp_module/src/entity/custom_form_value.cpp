/*
 * Expands the entity definition macro for CustomFormValue, whose answers stay one text.
 */
#include "erp_module/src/entity/custom_form_value.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CustomFormValue)
}  // namespace erp_module
