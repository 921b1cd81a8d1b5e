#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core_base/src/base/either.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// The member sync cursor of each company.
class SyncTimeTable : public zq_database_kit::NamedTable<SyncTimeTable> {
public:
    static constexpr std::string_view kName = "sync_time";
    static const std::string_view kCreateSql;

    // The company's cursor text, null without a row; a DatabaseError (logged) on a failure.
    core_module::Either<zq_database_kit::DatabaseError, std::optional<std::string>> getValue(
        const std::string& companyId);

    // Sets the company's cursor on the connection (the caller's transaction), inserting its row
    // when there is none. Not guarded.
    static void setMemberTime(zq_database_kit::Database& db, const std::string& companyId,
                              const std::optional<std::string>& serverTime);
};

}  // namespace data_module
