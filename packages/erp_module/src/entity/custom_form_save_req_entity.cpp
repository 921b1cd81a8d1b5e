/*
 * Expands the entity definition macro for CustomFormSaveReqEntity, one control's answer.
 */
#include "erp_module/src/entity/custom_form_save_req_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(CustomFormSaveReqEntity)
}  // namespace erp_module
