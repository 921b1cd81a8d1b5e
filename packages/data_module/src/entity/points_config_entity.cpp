/*
 * Instantiates the JSON codecs of the points configuration and of the rule it nests.
 */
#include "data_module/src/entity/points_config_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(PointsConfigDeductOrderRule)
PAVU_DEFINE_ENTITY(PointsConfigEntity)

}  // namespace data_module
