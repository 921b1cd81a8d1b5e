/*
 * Defines the codec of the file service's upload answer.
 */
#include "erp_module/src/entity/upload_image_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {
PAVU_DEFINE_ERP_ENTITY(UploadImageEntity)
}  // namespace erp_module
