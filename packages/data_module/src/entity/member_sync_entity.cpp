/*
 * Defines the JSON handling of the two member page entities.
 */
#include "data_module/src/entity/member_sync_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(OfflineMemberEntity)
PAVU_DEFINE_ENTITY(MemberSyncEntity)

}  // namespace data_module
