#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace data_module {

struct SyncError;

// Why a local step of a sale (the order-number counter's advance, the order row) was not written;
// the settlement turns it into a message for the cashier, who can retry.
enum class LocalSaveFailure {
    diskFull,      // no room on the disk, or the write did not reach it
    databaseBusy,  // another connection or process held the database past the busy wait
    numberTaken,   // the store's order number belongs to another sale
    other,
};

// "diskFull", "databaseBusy", "numberTaken" or "other".
std::string_view localSaveFailureName(LocalSaveFailure failure);

// The failure a SQLite result code (primary or extended) stands for.
LocalSaveFailure localSaveFailureOfSqlite(int resultCode);

// Thrown by a local save step. The sync worker answers it as a SyncError of type
// kLocalSaveErrorType whose text begins with the failure's name.
class LocalSaveException : public std::runtime_error {
public:
    LocalSaveException(LocalSaveFailure failure, const std::string& detail);
    LocalSaveFailure failure() const { return failure_; }

private:
    LocalSaveFailure failure_;
};

inline constexpr std::string_view kLocalSaveErrorType = "LocalSaveException";

// The failure of the exception in flight (call inside a catch block only): a LocalSaveException's
// own, a database failure's by its code, other for anything else.
LocalSaveFailure localSaveFailureOfCurrentException();

// Logs the exception in flight as a failed statement and throws it on as the LocalSaveException of
// its failure (call inside a catch block only).
[[noreturn]] void rethrowAsLoggedLocalSaveFailure();

// The failure a sync worker's failure answer carries; other for an answer that is no local save
// failure (the worker closed, no handler, a body that does not read).
LocalSaveFailure localSaveFailureOf(const SyncError& error);

}  // namespace data_module
