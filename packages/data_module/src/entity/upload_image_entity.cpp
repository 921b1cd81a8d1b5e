/*
 * Expands the entity definition macro for the file upload's answer.
 */
#include "data_module/src/entity/upload_image_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(UploadImageEntity)

}  // namespace data_module
