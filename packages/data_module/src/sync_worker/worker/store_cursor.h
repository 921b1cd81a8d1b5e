#pragma once

// The cursor of a pull of the store's records, kept in a column of the store's sync_time row in
// the store file beside them. Include it only in a worker's .cpp.

#include "data_module/src/db/store_database.h"
#include "data_module/src/sync_worker/worker/pulled_rows.h"
#include "data_module/src/sync_worker/worker_manager/cursor_pull.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"

#include <cstdint>
#include <string>

namespace data_module {

// Sets where the pull reads its records' database and its cursor, and where it stores the cursor.
template <class Record, class Written>
void keepCursorInStoreSyncTime(CursorPull<Record, Written>& pull, const std::string& column,
                               int64_t storeId) {
    pull.database = [](const WorkerManager& m) -> std::shared_ptr<zq_database_kit::FxDb> {
        return m.storeDatabase();
    };
    pull.readCursor = [column, storeId](zq_database_kit::Database& db) {
        return storeSyncTimeValue(db, column, storeId);
    };
    pull.writeCursor = [column, storeId](zq_database_kit::Database& db, const std::string& newest) {
        setStoreSyncTime(db, column, storeId, newest);
    };
}

}  // namespace data_module
