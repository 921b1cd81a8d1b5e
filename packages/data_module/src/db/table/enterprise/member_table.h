#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {
class Database;
class DbRow;
}  // namespace zq_database_kit

namespace data_module {
struct MemberEntity;
class ExistingMemberIndex;

// Members, with their local change state: "publish_status" 1 is as on the server, 0 a change made
// at the counter that is not uploaded yet. Pulls never overwrite the local values of a row in state 0.
class MemberTable : public zq_database_kit::Dao {
public:
    static constexpr std::string_view kName = "member";
    static const std::string_view kCreateSql;
    // Members per look-up and per write batch of a merge.
    static constexpr int kChunkSize = 1000;

    std::string_view name() const override { return kName; }
    std::string_view createSql() const override { return kCreateSql; }

    // The 26 columns of a member (no "id", no "publish_status").
    static zq_database_kit::DbRow toRow(const MemberEntity& member, const std::string& companyId,
                                        const std::string& companyName);
    // The row read back, its "id" as "dbID".
    static MemberEntity fromRow(const zq_database_kit::DbRow& row);

    // Merges the pulled members and sets the company's member cursor to the server time, all in one
    // transaction. False for an empty list, and on a failure, which leaves members and cursor as they were.
    bool upsertPulled(const std::string& companyId, const std::string& companyName,
                      const std::vector<MemberEntity>& members, const std::optional<std::string>& serverTime);

    // The stored rows of the company the members may match, by id or by non-empty phone.
    static ExistingMemberIndex findExisting(zq_database_kit::Database& txn, const std::string& companyId,
                                            const std::vector<MemberEntity>& members);
};

}  // namespace data_module
