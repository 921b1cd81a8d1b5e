/*
 * Expands the entity definition macro for ApplicationEntity, declared in the header.
 */
#include "data_module/src/entity/application_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(ApplicationEntity)

}  // namespace data_module
