#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data_module/src/db/table/app/backup_logger_entity.h"
#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// Log backups and whether they reached the server.
class BackupDataTable : public zq_database_kit::NamedTable<BackupDataTable> {
public:
    static constexpr std::string_view kName = "backup_data_table";
    static const std::string_view kCreateSql;

    // Guarded: the row id of the new record in state 0 (a record of the same upload id is
    // replaced, so it waits again); none on a database error.
    std::optional<int64_t> insert(int64_t enterpriseId, int64_t storeId, const std::string& uploadId);
    // Guarded: one record in state 0; none when there is none or that record lacks a value.
    std::optional<BackupLoggerEntity> queryUnUpload();
    // Guarded: whether the upload id has a record in state 1.
    bool checkUploaded(const std::string& uploadId);
    // Guarded: the upload id's record moves to state 1; whether a row changed.
    bool updateState(const std::string& uploadId);
};

}  // namespace data_module
