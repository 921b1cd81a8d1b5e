/*
 * Expands the entity macro for DocumentTypeEntity with the JSON codec header included.
 */
#include "data_module/src/entity/document_type_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(DocumentTypeEntity)

}  // namespace data_module
