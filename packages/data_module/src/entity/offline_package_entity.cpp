/*
 * Defines the JSON handling of the offline data packaging task.
 */
#include "data_module/src/entity/offline_package_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OfflinePackageEntity)

}  // namespace data_module
