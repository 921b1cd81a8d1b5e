#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_module/generated/json/json_value.h"
#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {
class Database;
class DbRow;
}  // namespace zq_database_kit

namespace data_module {
struct MemberEntity;
class ExistingMemberIndex;
template <class T>
struct PageEntity;

// Members, with their local change state: "publish_status" 1 is as on the server, 0 a change made
// at the counter that is not uploaded yet. Pulls never overwrite the local values of a row in state 0.
class MemberTable : public zq_database_kit::NamedTable<MemberTable> {
public:
    static constexpr std::string_view kName = "member";
    static const std::string_view kCreateSql;
    // Members per look-up and per write batch of a merge.
    static constexpr int kChunkSize = 1000;

    // The 26 columns of a member (no "id", no "publish_status").
    static zq_database_kit::DbRow toRow(const MemberEntity& member, const std::string& companyId,
                                        const std::string& companyName);
    // The row read back, its "id" as "dbID".
    static MemberEntity fromRow(const zq_database_kit::DbRow& row);

    // Merges the pulled members and sets the company's member cursor to the server time, all in one
    // transaction (no server time: the cursor stays, as for a page of a pull that goes on). False for
    // an empty list, and on a failure, which leaves members and cursor as they were.
    bool upsertPulled(const std::string& companyId, const std::string& companyName,
                      const std::vector<MemberEntity>& members, const std::optional<std::string>& serverTime);

    // The stored rows of the company the members may match, by id or by non-empty phone.
    static ExistingMemberIndex findExisting(zq_database_kit::Database& txn, const std::string& companyId,
                                            const std::vector<MemberEntity>& members);

    // Members made or edited at the counter; none of these is guarded, a failure reaches the caller.
    // A new member (no dbID) whose phone the company has is refused (MemberPhoneExistException) and
    // nothing is written; it answers its new row id. A stored member keeps its member_id; it answers
    // the rows changed. Either way the row is left unpublished for the member upload.
    int64_t insertOrUpdate(MemberEntity member, const std::string& companyId, const std::string& companyName);
    // 20 members a page (page from 1), newest local id first; the keyword, when given (even empty),
    // matches name or phone.
    PageEntity<MemberEntity> selectPage(const std::string& companyId, int64_t page,
                                        const std::optional<std::string>& keyword);
    std::optional<MemberEntity> findById(int64_t id);
    // The company's members made or edited at the counter and not yet accepted by the server
    // (publish_status 0), newest first.
    std::vector<MemberEntity> queryUnpublished(const std::string& companyId);
    std::vector<MemberEntity> selectByIds(const std::vector<int64_t>& ids);
    // Sets the named columns of the row; a name that is not a column of this table (or "id") throws
    // std::invalid_argument before anything is written. Answers the rows changed.
    int updateById(int64_t id, const JsonMap& values);
    // MAX(id) + 1, 0 for an empty table.
    int64_t nextId();
    bool existByPhone(const std::string& companyId, const std::string& phone);
    bool existByNumber(const std::string& companyId, const std::string& number);
};

}  // namespace data_module
