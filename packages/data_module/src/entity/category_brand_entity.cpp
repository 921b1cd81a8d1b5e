/*
 * Expands the entity definition macro for CategoryBrandEntity; its equality stays in the header.
 */
#include "data_module/src/entity/category_brand_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(CategoryBrandEntity)

}  // namespace data_module
