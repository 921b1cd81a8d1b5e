#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "zq_database_kit/src/database/db_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zq_database_kit {

// A failed SQLite call. The text names the statement but never its arguments:
// rows hold passwords and tokens, and these texts travel to the server's error log.
class DbException : public std::runtime_error {
public:
    DbException(int resultCode, const std::string& message, std::string sql = {});

    // SQLite's extended result code; primaryCode() is its low byte (SQLITE_BUSY, SQLITE_CORRUPT ...).
    int resultCode() const { return resultCode_; }
    int primaryCode() const { return resultCode_ & 0xff; }
    const std::string& sql() const { return sql_; }
    // The file is damaged or is not a database at all (as opposed to locked, full or unreadable).
    bool isCorrupt() const;

private:
    int resultCode_;
    std::string sql_;
};

enum class ConflictAlgorithm { none, rollback, abort, fail, ignore, replace };

// Whether a statement on this thread found the file at the path damaged or not a database since
// the last call for it (which forgets it). A damaged page shows only when it is read or written,
// long after the open: the owner of the file then sets it aside (FxDb::recoverIfDamaged).
bool takeDamageSeen(const std::filesystem::path& path);

struct QueryOptions {
    bool distinct = false;
    std::vector<std::string> columns;  // empty: every column
    std::string where;
    DbArgs whereArgs;
    std::string groupBy;
    std::string having;
    std::string orderBy;
    std::optional<std::int64_t> limit;
    std::optional<std::int64_t> offset;
};

class Database;

// The row a query stands on, read while Database::eachRow hands it over (its texts are copied out).
class DbRowView {
public:
    explicit DbRowView(sqlite3_stmt* statement) : statement_(statement) {}
    int size() const;
    const char* name(int column) const;
    DbValue value(int column) const;
    // The column's text in place, valid until the next row: none for NULL and for a blob.
    std::optional<std::string_view> textView(int column) const;

private:
    sqlite3_stmt* statement_;
};

// Write statements collected and run together; commit() runs them in a transaction of
// their own, or inside the transaction already open on the connection.
class Batch {
public:
    explicit Batch(Database& db) : db_(db) {}

    void execute(std::string sql, DbArgs args = {});
    void rawInsert(std::string sql, DbArgs args = {});
    void rawUpdate(std::string sql, DbArgs args = {});
    void rawDelete(std::string sql, DbArgs args = {});
    void insert(std::string table, DbRow values, ConflictAlgorithm conflict = ConflictAlgorithm::none);
    void update(std::string table, DbRow values, std::string where = {}, DbArgs whereArgs = {},
                ConflictAlgorithm conflict = ConflictAlgorithm::none);
    void remove(std::string table, std::string where = {}, DbArgs whereArgs = {});

    std::size_t size() const { return operations_.size(); }
    // One result per operation: the row id of an insert (0 when none was inserted), the number
    // of changed rows of an update or delete, 0 for a plain statement.
    std::vector<std::int64_t> commit();

private:
    Database& db_;
    std::vector<std::function<std::int64_t(Database&)>> operations_;
};

// One connection to one SQLite file. Synchronous: every call runs its statement to the end on
// the calling thread, which must be the thread that opened the connection (each database lives
// in exactly one execution context; calls from elsewhere fail with SQLITE_MISUSE).
class Database {
public:
    // How long a statement waits for another connection's lock before it fails as locked.
    static constexpr std::chrono::milliseconds kBusyTimeout{3000};

    // Opens read-write, creating an empty file when there is none; the folder must exist. A file
    // that can only be opened read-only fails with SQLITE_READONLY: it would fail at the first write.
    static std::shared_ptr<Database> open(const std::filesystem::path& path,
                                          std::chrono::milliseconds busyTimeout = kBusyTimeout);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool isOpen() const { return handle_ != nullptr; }
    void close();

    void execute(std::string_view sql, const DbArgs& args = {});
    std::vector<DbRow> rawQuery(std::string_view sql, const DbArgs& args = {});
    // The same rows handed to `each` one by one as they come, none kept: a long result costs
    // neither the rows' memory nor their named copies.
    void eachRow(std::string_view sql, const DbArgs& args, const std::function<void(const DbRowView&)>& each);
    // The new row's id, or 0 when no row was inserted.
    std::int64_t rawInsert(std::string_view sql, const DbArgs& args = {});
    // The number of rows changed.
    int rawUpdate(std::string_view sql, const DbArgs& args = {});
    int rawDelete(std::string_view sql, const DbArgs& args = {});

    std::vector<DbRow> query(std::string_view table, const QueryOptions& options = {});
    // The query's first row (its limit set to one); none when it finds no row.
    std::optional<DbRow> queryFirst(std::string_view table, QueryOptions options);
    std::int64_t insert(std::string_view table, const DbRow& values,
                        ConflictAlgorithm conflict = ConflictAlgorithm::none);
    int update(std::string_view table, const DbRow& values, std::string_view where = {},
               const DbArgs& whereArgs = {}, ConflictAlgorithm conflict = ConflictAlgorithm::none);
    int remove(std::string_view table, std::string_view where = {}, const DbArgs& whereArgs = {});

    Batch batch() { return Batch(*this); }

    // Runs the action in a transaction: committed when it returns, rolled back when it throws
    // (the exception goes on to the caller). Transactions do not nest.
    template <class F>
    auto transaction(F&& action, bool exclusive = false) -> std::invoke_result_t<F, Database&>;
    bool inTransaction() const;

    int userVersion();
    void setUserVersion(int version);

    void begin(bool exclusive);
    void commit();
    void rollback() noexcept;

private:
    Database(sqlite3* handle, std::filesystem::path path);
    sqlite3* checkedHandle(std::string_view sql) const;
    int changes() const;

    sqlite3* handle_;
    std::filesystem::path path_;
    std::thread::id owner_;
};

template <class F>
auto Database::transaction(F&& action, bool exclusive) -> std::invoke_result_t<F, Database&> {
    begin(exclusive);
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F, Database&>>) {
            std::forward<F>(action)(*this);
            commit();
        } else {
            auto result = std::forward<F>(action)(*this);
            commit();
            return result;
        }
    } catch (...) {
        rollback();
        throw;
    }
}

// A path as UTF-8 text, the form SQLite and the logs take.
std::string pathText(const std::filesystem::path& path);

// The identifier in backticks, backticks inside it doubled.
std::string quoteIdentifier(std::string_view name);

}  // namespace zq_database_kit
