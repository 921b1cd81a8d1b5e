/*
 * Answers the member and member level requests against whichever enterprise database is open when
 * a message arrives. The member handlers go through openMemberTable, while the level handler finds
 * the database itself; with none open they return a fixed value before any table call. Otherwise
 * the message fields go to one table method, and its result is returned or converted. No handler
 * keeps state, and none contains a co_await, so nothing suspends between finding the table and
 * using it.
 */
#include "data_module/src/sync_worker/member_handlers.h"

#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/enterprise/member_level_table.h"
#include "data_module/src/db/table/enterprise/member_table.h"
#include "data_module/src/entity/page_entity.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"
#include "data_module/src/sync_worker/sync_log.h"

#include <nlohmann/json.hpp>

namespace data_module {

namespace {

// The member table of the open enterprise database, or null while none is open.
std::shared_ptr<MemberTable> openMemberTable() {
    // The database is looked up at each call and not cached, so a handler follows a database that
    // was opened or closed since the last message.
    const auto db = getOrNull<EnterpriseDatabase>();
    return db ? db->call<MemberTable>() : nullptr;
}

// Serialises the page itself first, then sets "data" to an array of the members' own JSON.
json::Json memberPageJson(const PageEntity<MemberEntity>& page) {
    auto map = page.toJson();
    // Starting from an array keeps an empty page as [] under "data"; a default Json would stay
    // null when the loop adds nothing.
    json::Json data = json::Json::array();
    for (const auto& member : page.data) data.push_back(member.toJson());
    map["data"] = std::move(data);
    return map;
}

}  // namespace

// A null answer means that no database is open, while an empty vector means that the level table
// was read and gave no rows.
QCoro::Task<std::optional<std::vector<LevelEntity>>> MemberLevelSelectAllHandler::handle(
    MemberLevelSelectAllMessage) {
    const auto db = getOrNull<EnterpriseDatabase>();
    if (!db) co_return std::nullopt;
    co_return db->call<MemberLevelTable>()->selectAll();
}

// The answer is 0 without a database, so a caller must not take it for a new row id.
QCoro::Task<int64_t> MemberInsertOrUpdateHandler::handle(MemberInsertOrUpdateMessage message) {
    const auto table = openMemberTable();
    if (!table) co_return 0;
    // Only the member is moved out of the message; companyId and companyName are separate fields
    // and remain valid in the same call.
    co_return table->insertOrUpdate(std::move(message.member), message.companyId, message.companyName);
}

QCoro::Task<JsonMap> MemberSelectPageHandler::handle(MemberSelectPageMessage message) {
    const auto table = openMemberTable();
    // The default page runs through the same conversion, so callers find an array under "data"
    // here too.
    if (!table) co_return JsonMap(memberPageJson(PageEntity<MemberEntity>{}));
    co_return JsonMap(memberPageJson(table->selectPage(message.companyId, message.page, message.keyword)));
}

// Null is also the answer without a database, so it does not prove that the id is unknown.
QCoro::Task<std::optional<MemberEntity>> MemberSelectByIDHandler::handle(MemberSelectByIDMessage message) {
    const auto table = openMemberTable();
    if (!table) co_return std::nullopt;
    co_return table->findById(message.id);
}

QCoro::Task<std::optional<std::vector<MemberEntity>>> MemberSelectByIdsHandler::handle(
    MemberSelectByIdsMessage message) {
    const auto table = openMemberTable();
    if (!table) co_return std::nullopt;
    co_return table->selectByIds(message.ids);
}

// 0 also covers the closed database, so it cannot be read as "no such member".
QCoro::Task<int64_t> MemberModifyHandler::handle(MemberModifyMessage message) {
    const auto table = openMemberTable();
    if (!table) co_return 0;
    co_return table->updateById(message.id, message.values);
}

QCoro::Task<int64_t> MemberSelectNextIDHandler::handle(MemberSelectNextIDMessage) {
    const auto table = openMemberTable();
    if (!table) co_return 0;
    co_return table->nextId();
}

QCoro::Task<std::optional<int64_t>> MemberUnpublishedCountHandler::handle(
    MemberUnpublishedCountMessage message) {
    const auto table = openMemberTable();
    if (!table) co_return std::nullopt;
    // Counts by loading the rows: three unpublished members give 3 and an empty result gives 0,
    // which stays distinct from the null above.
    co_return static_cast<int64_t>(table->queryUnpublished(message.companyId).size());
}

// False is also returned while no database is open, so it does not prove that the phone is free.
QCoro::Task<bool> MemberExistByPhoneHandler::handle(MemberExistByPhoneMessage message) {
    const auto table = openMemberTable();
    if (!table) co_return false;
    co_return table->existByPhone(message.companyId, message.phone);
}

QCoro::Task<bool> MemberExistByNumberHandler::handle(MemberExistByNumberMessage message) {
    const auto table = openMemberTable();
    if (!table) co_return false;
    co_return table->existByNumber(message.companyId, message.number);
}

}  // namespace data_module

// The codecs stand outside the namespace, so their types are written in full. They cover the
// optional level and member answers of the handlers above; a new compound answer type here needs a
// look at this list.
PAVU_SYNC_CODEC(std::optional<std::vector<data_module::LevelEntity>>);
PAVU_SYNC_CODEC(std::optional<data_module::MemberEntity>);
PAVU_SYNC_CODEC(std::optional<std::vector<data_module::MemberEntity>>);
