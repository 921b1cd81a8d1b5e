/*
 * Defines the JSON codec of VisitImgModel through the shared entity macro.
 */
#include "erp_module/src/infrastructure/entity/visit_img_model.h"

#include "erp_module/src/domain/generated/base/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(VisitImgModel)
}  // namespace erp_module
