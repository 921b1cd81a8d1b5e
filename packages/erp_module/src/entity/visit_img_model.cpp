/*
 * Expands the entity macro for the visit photo in this source file.
 */
#include "erp_module/src/entity/visit_img_model.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(VisitImgModel)
}  // namespace erp_module
