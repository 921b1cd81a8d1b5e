#pragma once

// Handlers of the members and member levels of the enterprise database. Each looks the database up
// at its message and answers its fixed value while none is open; any other failure fails the request.

#include "data_module/src/entity/level_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <optional>
#include <vector>

namespace data_module {

PAVU_SYNC_HANDLER(MemberLevelSelectAllHandler, MemberLevelSelectAllMessage,
                  std::optional<std::vector<LevelEntity>>);

// The new row id, or the rows changed for a stored member; a new member with a known phone fails
// with MemberPhoneExistException.
PAVU_SYNC_HANDLER(MemberInsertOrUpdateHandler, MemberInsertOrUpdateMessage, int64_t);

// The page as a map: "total", "size", "current", "pages" and the members under "data".
PAVU_SYNC_HANDLER(MemberSelectPageHandler, MemberSelectPageMessage, JsonMap);
PAVU_SYNC_HANDLER(MemberSelectByIDHandler, MemberSelectByIDMessage, std::optional<MemberEntity>);
PAVU_SYNC_HANDLER(MemberSelectByIdsHandler, MemberSelectByIdsMessage,
                  std::optional<std::vector<MemberEntity>>);

// Only the member table's columns may be named; another name fails the request.
PAVU_SYNC_HANDLER(MemberModifyHandler, MemberModifyMessage, int64_t);
PAVU_SYNC_HANDLER(MemberSelectNextIDHandler, MemberSelectNextIDMessage, int64_t);
PAVU_SYNC_HANDLER(MemberUnpublishedCountHandler, MemberUnpublishedCountMessage, std::optional<int64_t>);
PAVU_SYNC_HANDLER(MemberExistByPhoneHandler, MemberExistByPhoneMessage, bool);
PAVU_SYNC_HANDLER(MemberExistByNumberHandler, MemberExistByNumberMessage, bool);

}  // namespace data_module
