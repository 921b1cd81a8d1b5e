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

class MemberLevelSelectAllHandler
    : public AbsMessageHandler<MemberLevelSelectAllMessage, std::optional<std::vector<LevelEntity>>> {
public:
    QCoro::Task<std::optional<std::vector<LevelEntity>>> handle(MemberLevelSelectAllMessage message) override;
};

// The new row id, or the rows changed for a stored member; a new member with a known phone fails
// with MemberPhoneExistException.
class MemberInsertOrUpdateHandler : public AbsMessageHandler<MemberInsertOrUpdateMessage, int64_t> {
public:
    QCoro::Task<int64_t> handle(MemberInsertOrUpdateMessage message) override;
};

// The page as a map: "total", "size", "current", "pages" and the members under "data".
class MemberSelectPageHandler : public AbsMessageHandler<MemberSelectPageMessage, JsonMap> {
public:
    QCoro::Task<JsonMap> handle(MemberSelectPageMessage message) override;
};

class MemberSelectByIDHandler
    : public AbsMessageHandler<MemberSelectByIDMessage, std::optional<MemberEntity>> {
public:
    QCoro::Task<std::optional<MemberEntity>> handle(MemberSelectByIDMessage message) override;
};

class MemberSelectByIdsHandler
    : public AbsMessageHandler<MemberSelectByIdsMessage, std::optional<std::vector<MemberEntity>>> {
public:
    QCoro::Task<std::optional<std::vector<MemberEntity>>> handle(MemberSelectByIdsMessage message) override;
};

// Only the member table's columns may be named; another name fails the request.
class MemberModifyHandler : public AbsMessageHandler<MemberModifyMessage, int64_t> {
public:
    QCoro::Task<int64_t> handle(MemberModifyMessage message) override;
};

class MemberSelectNextIDHandler : public AbsMessageHandler<MemberSelectNextIDMessage, int64_t> {
public:
    QCoro::Task<int64_t> handle(MemberSelectNextIDMessage message) override;
};

class MemberUnpublishedCountHandler
    : public AbsMessageHandler<MemberUnpublishedCountMessage, std::optional<int64_t>> {
public:
    QCoro::Task<std::optional<int64_t>> handle(MemberUnpublishedCountMessage message) override;
};

class MemberExistByPhoneHandler : public AbsMessageHandler<MemberExistByPhoneMessage, bool> {
public:
    QCoro::Task<bool> handle(MemberExistByPhoneMessage message) override;
};

class MemberExistByNumberHandler : public AbsMessageHandler<MemberExistByNumberMessage, bool> {
public:
    QCoro::Task<bool> handle(MemberExistByNumberMessage message) override;
};

}  // namespace data_module
