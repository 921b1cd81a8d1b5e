/*
 * Defines the upgrade offer's entity code and a read hook that re-reads one field strictly.
 */
#include "data_module/src/entity/upgrade_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(UpgradeEntity)

void UpgradeEntity::afterRead(UpgradeEntity& entity, const json::Json& map) {
    auto it = map.find("fileHash");
    // A missing key, null or a number clears the field, whatever it held.
    if (it != map.end() && it->is_string())
        entity.fileHash = it->get<std::string>();
    else
        entity.fileHash.reset();
}

}  // namespace data_module
