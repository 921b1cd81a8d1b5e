#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/member_entity.h"

namespace data_module {

// One page of the incremental member pull. A page that does not read fails its request: as
// nothing it would end the pull and move its starting point past the members not yet pulled.
struct OfflineMemberEntity {
    PAVU_ENTITY(OfflineMemberEntity);
    PAVU_FIELD(Opt<std::string>, serverTime);
    PAVU_FIELD(Opt<List<MemberEntity>>, offlineData);

    static constexpr bool kReadFailurePassesThrough = true;
};

// A page of members with the server's paging fields; nothing of the application reads them.
struct MemberSyncEntity {
    PAVU_ENTITY(MemberSyncEntity);
    PAVU_FIELD(List<MemberEntity>, members);
    PAVU_FIELD(int64_t, current) = 0;
    PAVU_FIELD(int64_t, size) = 0;
    PAVU_FIELD(int64_t, total) = 0;
    PAVU_FIELD(bool, hasMore) = false;
    PAVU_FIELD(int64_t, maxId) = 0;
    PAVU_FIELD(std::string, maxUpdateTime) = "";
    PAVU_FIELD(std::string, version) = "";
};

}  // namespace data_module
