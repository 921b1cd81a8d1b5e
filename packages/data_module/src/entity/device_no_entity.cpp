/*
 * Expands the entity macro for DeviceNoEntity with the JSON codec header included.
 */
#include "data_module/src/entity/device_no_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(DeviceNoEntity)

}  // namespace data_module
