/*
 * Sorts the failures of a local save into a few kinds and carries the kind as text through an
 * error message. A catch block calls the rethrow function, which classifies the current exception
 * and throws one whose message starts with the name of the kind. The receiving side finds the kind
 * again by matching that name, so writing and reading have to keep the same format.
 */
#include "data_module/src/db/table/local_save_failure.h"

#include "core_base/src/base/type_text.h"
#include "data_module/src/sync_worker/message/sync_error.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

#include <sqlite3.h>

#include <array>

namespace data_module {

namespace {

// The kinds localSaveFailureOf looks for; one that is left out here would be read back as other.
constexpr std::array<LocalSaveFailure, 4> kLocalSaveFailures = {
    LocalSaveFailure::diskFull, LocalSaveFailure::databaseBusy, LocalSaveFailure::numberTaken,
    LocalSaveFailure::other};

}  // namespace

std::string_view localSaveFailureName(LocalSaveFailure failure) {
    switch (failure) {
        case LocalSaveFailure::diskFull:
            return "diskFull";
        case LocalSaveFailure::databaseBusy:
            return "databaseBusy";
        case LocalSaveFailure::numberTaken:
            return "numberTaken";
        case LocalSaveFailure::other:
            break;
    }
    return "other";
}

// SQLite keeps the primary code in the low 8 bits of an extended one: SQLITE_IOERR_WRITE is 778,
// and 778 & 0xff is 10, SQLITE_IOERR. The second switch needs the full code to tell the I/O errors
// apart. No SQLite code gives numberTaken; that kind comes only from a LocalSaveException.
LocalSaveFailure localSaveFailureOfSqlite(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_FULL:
            return LocalSaveFailure::diskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return LocalSaveFailure::databaseBusy;
        case SQLITE_IOERR:
            break;
        default:
            return LocalSaveFailure::other;
    }
    // the writes that fail when the disk fills up; a failed read or lock is no question of room
    switch (resultCode) {
        case SQLITE_IOERR_WRITE:
        case SQLITE_IOERR_FSYNC:
        case SQLITE_IOERR_DIR_FSYNC:
        case SQLITE_IOERR_TRUNCATE:
        case SQLITE_IOERR_SHMSIZE:
            return LocalSaveFailure::diskFull;
        default:
            return LocalSaveFailure::other;
    }
}

LocalSaveException::LocalSaveException(LocalSaveFailure failure, const std::string& detail)
    : std::runtime_error(std::string(localSaveFailureName(failure)) + (detail.empty() ? "" : ": " + detail)),
      failure_(failure) {}

// Call it only while an exception is being handled: a bare throw with none active ends the
// program. An exception that already carries a kind keeps it.
LocalSaveFailure localSaveFailureOfCurrentException() {
    try {
        throw;
    } catch (const LocalSaveException& e) {
        return e.failure();
    } catch (const zq_database_kit::DbException& e) {
        return localSaveFailureOfSqlite(e.resultCode());
    } catch (...) {
        return LocalSaveFailure::other;
    }
}

// Never returns normally. It too needs an active exception, whose text goes to the log and into
// the new exception as detail.
void rethrowAsLoggedLocalSaveFailure() {
    const std::string error = core_module::currentExceptionText();
    zq_database_kit::logDbError(error);
    throw LocalSaveException(localSaveFailureOfCurrentException(), error);
}

LocalSaveFailure localSaveFailureOf(const SyncError& error) {
    if (!error.is(kLocalSaveErrorType)) return LocalSaveFailure::other;
    const std::string_view text = error.message;
    for (const auto failure : kLocalSaveFailures) {
        const auto name = localSaveFailureName(failure);
        // The name must end the text or be followed by a colon, as LocalSaveException writes it:
        // "diskFull" and "diskFull: detail" match, "diskFullness" does not.
        if (text.starts_with(name) && (text.size() == name.size() || text[name.size()] == ':'))
            return failure;
    }
    return LocalSaveFailure::other;
}

}  // namespace data_module
