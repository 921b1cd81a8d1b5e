// Why a sale's local step failed, as SQLite reports it and as it crosses the sync worker.
#include "data_module/src/db/table/local_save_failure.h"

#include "data_module/src/sync_worker/message/sync_error.h"
#include "zq_database_kit/src/database/database.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace data_module {
namespace {

TEST(LocalSaveFailure, SqliteCodesAreFullBusyOrOther) {
    struct Case {
        const char* name;
        int code;
        LocalSaveFailure failure;
    };
    // The extended codes carry the primary code in their low byte. SQLITE_IOERR_WRITE is 778,
    // whose low byte is 10, the same as plain SQLITE_IOERR, so only the full code separates a
    // failed write (diskFull) from a failed read (other). SQLITE_BUSY_SNAPSHOT is 517, with low
    // byte 5, and counts as busy just as SQLITE_BUSY does.
    constexpr Case kCases[] = {
        {"full", SQLITE_FULL, LocalSaveFailure::diskFull},
        {"write refused (a file size limit)", SQLITE_IOERR_WRITE, LocalSaveFailure::diskFull},
        {"flush failed", SQLITE_IOERR_FSYNC, LocalSaveFailure::diskFull},
        {"folder flush failed", SQLITE_IOERR_DIR_FSYNC, LocalSaveFailure::diskFull},
        {"truncate failed", SQLITE_IOERR_TRUNCATE, LocalSaveFailure::diskFull},
        {"read failed", SQLITE_IOERR_READ, LocalSaveFailure::other},
        {"short read", SQLITE_IOERR_SHORT_READ, LocalSaveFailure::other},
        {"unknown I/O", SQLITE_IOERR, LocalSaveFailure::other},
        {"busy", SQLITE_BUSY, LocalSaveFailure::databaseBusy},
        {"busy snapshot", SQLITE_BUSY_SNAPSHOT, LocalSaveFailure::databaseBusy},
        {"locked", SQLITE_LOCKED, LocalSaveFailure::databaseBusy},
        {"read-only", SQLITE_READONLY, LocalSaveFailure::other},
        {"damaged", SQLITE_CORRUPT, LocalSaveFailure::other},
        {"a key taken", SQLITE_CONSTRAINT_UNIQUE, LocalSaveFailure::other},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(localSaveFailureOfSqlite(c.code), c.failure);
        try {
            // The second function takes no argument and looks at the exception being handled, so
            // it has to be called inside a catch block. It must agree with the direct mapping of
            // the same code.
            throw zq_database_kit::DbException(c.code, "failed", "INSERT");
        } catch (...) {
            EXPECT_EQ(localSaveFailureOfCurrentException(), c.failure);
        }
    }
}

TEST(LocalSaveFailure, AThrownFailureCrossesTheWorkerAsItsName) {
    for (const auto failure : {LocalSaveFailure::diskFull, LocalSaveFailure::databaseBusy,
                               LocalSaveFailure::numberTaken, LocalSaveFailure::other}) {
        SCOPED_TRACE(std::string(localSaveFailureName(failure)));
        try {
            throw LocalSaveException(failure, "order PS1 of store 7");
        } catch (...) {
            EXPECT_EQ(localSaveFailureOfCurrentException(), failure);
            // Follows the way across the worker: the exception becomes an error with a type and a
            // text, and the failure is then recovered from these two alone. This call also needs
            // the exception to be current.
            const SyncError answer = syncErrorFromCurrentException("handler");
            EXPECT_EQ(answer.type, kLocalSaveErrorType);
            EXPECT_EQ(localSaveFailureOf(answer), failure);
        }
    }
    struct Case {
        const char* name;
        SyncError answer;
        LocalSaveFailure failure;
    };
    // The failure is recognised only when the type matches and the text is the name alone or the
    // name followed by a colon. "diskFullness: x" starts with diskFull but is a longer word, so it
    // counts as other, and so does the right text under another type.
    const Case cases[] = {
        {"the name alone",
         {std::string(kLocalSaveErrorType), "numberTaken", ""},
         LocalSaveFailure::numberTaken},
        {"a longer word", {std::string(kLocalSaveErrorType), "diskFullness: x", ""}, LocalSaveFailure::other},
        {"another type with the text", {"DbException", "diskFull: x", ""}, LocalSaveFailure::other},
        {"the worker closed", {std::string(kSyncWorkerClosedError), "closed", ""}, LocalSaveFailure::other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(localSaveFailureOf(c.answer), c.failure);
    }
    try {
        // An exception that is neither a database error nor a LocalSaveException falls back to
        // other.
        throw std::runtime_error("no order table");
    } catch (...) {
        EXPECT_EQ(localSaveFailureOfCurrentException(), LocalSaveFailure::other);
    }
}

}  // namespace
}  // namespace data_module
