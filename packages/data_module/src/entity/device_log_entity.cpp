/*
 * Expands the entity macro for DeviceLogEntity with the JSON codec header included.
 */
#include "data_module/src/entity/device_log_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(DeviceLogEntity)

}  // namespace data_module
