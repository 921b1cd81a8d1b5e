#include "data_module/src/entity/level_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(LevelEntity)

}  // namespace data_module
