/*
 * Runs SQL on an SQLite file through a connection tied to the thread that opened it. The
 * table-level calls build SQL with quoted table names and question marks for values, then pass it
 * down through the raw calls to a statement object that binds, steps and resets. Prepared
 * statements are kept per connection between calls and must be dropped before the handle closes.
 * Failures leave as exceptions, and one that means a damaged file also leaves the file's name in a
 * per-thread set, to be collected once. A batch stores operations as closures and runs them in
 * order inside a transaction.
 */
#include "zq_database_kit/src/database/database.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <system_error>
#include <unordered_map>

#include "zq_storage_kit/src/private_files.h"

#include <sqlite3.h>

namespace zq_database_kit {

namespace {

// The files a statement of this thread found damaged, by SQLite's name of the file.
std::set<std::string>& databaseDamageSeen() {
    thread_local std::set<std::string> seen;
    return seen;
}

}  // namespace

// Answers once per recorded failure: the match is erased, so a second call gives false until a
// statement fails on the damaged file again. The set belongs to the thread, so ask on the thread
// that ran the failing statement.
bool takeDamageSeen(const std::filesystem::path& path) {
    auto& seen = databaseDamageSeen();
    if (seen.empty()) return false;  // asked after many statements: no file look-ups then
    std::error_code error;
    const auto whole = std::filesystem::weakly_canonical(path, error);
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        const auto file = std::filesystem::weakly_canonical(std::filesystem::path(*it), error);
        // Either match is enough: the same file once links and relative parts are resolved, or the
        // same path as spelled.
        if (file != whole && std::filesystem::path(*it) != path) continue;
        seen.erase(it);
        return true;
    }
    return false;
}

namespace {

// For example, code 1 with the message "no such table: t" and the text SELECT 1 gives:
// DatabaseException(no such table: t) code 1 sql 'SELECT 1'.
std::string describe(int code, const std::string& message, const std::string& sql) {
    std::string text = "DatabaseException(" + message + ") code " + std::to_string(code);
    if (!sql.empty()) text += " sql '" + sql + "'";
    return text;
}

// The leading space belongs to the clause, so the callers can join it straight onto the verb:
// "INSERT" + " OR IGNORE" + " INTO ". With none the result is empty and SQLite's default handling
// applies.
const char* conflictClause(ConflictAlgorithm conflict) {
    switch (conflict) {
        case ConflictAlgorithm::rollback:
            return " OR ROLLBACK";
        case ConflictAlgorithm::abort:
            return " OR ABORT";
        case ConflictAlgorithm::fail:
            return " OR FAIL";
        case ConflictAlgorithm::ignore:
            return " OR IGNORE";
        case ConflictAlgorithm::replace:
            return " OR REPLACE";
        case ConflictAlgorithm::none:
            break;
    }
    return "";
}

// Statements kept prepared, by their text; the one used longest ago makes room for a new one. Reset
// and kept for the next call, they hold no lock and no row.
struct DatabaseStatementCache {
    static constexpr std::size_t kKept = 64;
    struct Kept {
        sqlite3_stmt* statement = nullptr;
        std::uint64_t used = 0;
    };
    std::unordered_map<std::string, Kept> kept;
    // Counts uses, not time: a take or a keep stamps the entry with the next number, so the
    // smallest stamp marks the entry unused for longest.
    std::uint64_t clock = 0;

    // The struct owns its statements; a copy would finalize the same pointers a second time.
    DatabaseStatementCache() = default;
    DatabaseStatementCache(const DatabaseStatementCache&) = delete;
    DatabaseStatementCache& operator=(const DatabaseStatementCache&) = delete;
    ~DatabaseStatementCache() {
        for (auto& [sql, entry] : kept) sqlite3_finalize(entry.statement);
    }
    // A statement of the text that no call is running now; null when none is kept.
    sqlite3_stmt* take(std::string_view sql) {
        const auto it = kept.find(std::string(sql));
        // A statement is busy when it has been stepped but neither finished nor reset, as when a
        // row callback runs the same SQL again. Handing it out would disturb the outer loop, so
        // the caller gets null and prepares its own.
        if (it == kept.end() || sqlite3_stmt_busy(it->second.statement)) return nullptr;
        it->second.used = ++clock;
        return it->second.statement;
    }
    bool keep(std::string_view sql, sqlite3_stmt* statement) {
        // False leaves ownership with the caller, who must finalize the statement. It happens when
        // the kept one of the same text was busy and a second was prepared beside it.
        if (kept.contains(std::string(sql))) return false;
        if (kept.size() >= kKept) {
            auto oldest = std::min_element(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
                return a.second.used < b.second.used;
            });
            sqlite3_finalize(oldest->second.statement);
            kept.erase(oldest);
        }
        kept.emplace(std::string(sql), Kept{statement, ++clock});
        return true;
    }
};

// Each connection's kept statements, beside it: a connection is used by its own thread only, but
// may be closed from another, so the table is guarded.
struct DatabaseStatementCaches {
    std::mutex mutex;
    // The key is the object's address, which a later connection may reuse. The entry therefore has
    // to go when the connection closes, or the newcomer would be given statements prepared on the
    // old handle.
    std::unordered_map<const Database*, std::shared_ptr<DatabaseStatementCache>> caches;

    static DatabaseStatementCaches& get() {
        static DatabaseStatementCaches instance;
        return instance;
    }
    std::shared_ptr<DatabaseStatementCache> of(const Database& database) {
        std::lock_guard lock(mutex);
        auto& cache = caches[&database];
        if (!cache) cache = std::make_shared<DatabaseStatementCache>();
        return cache;
    }
    // Finalizes them: the connection may close only once none is left.
    void drop(const Database& database) {
        // Declared before the lock so that it is destroyed after it: the statements are finalized
        // once the mutex is free, and other connections do not wait for that.
        std::shared_ptr<DatabaseStatementCache> dropped;
        std::lock_guard lock(mutex);
        if (auto it = caches.find(&database); it != caches.end()) {
            dropped = std::move(it->second);
            caches.erase(it);
        }
    }
};

// One run of a statement: taken from the connection's kept statements or prepared (and kept), reset
// for the next run when it ends; one that could not be kept is finalized.
DbValue databaseColumnValue(sqlite3_stmt* stmt, int c) {
    // The stored type is read first and picks the matching accessor, since SQLite leaves the type
    // undefined once a value has been converted. SQL NULL falls to the default value.
    switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
            return DbValue(static_cast<long long>(sqlite3_column_int64(stmt, c)));
        case SQLITE_FLOAT:
            return DbValue(sqlite3_column_double(stmt, c));
        case SQLITE_TEXT: {
            // Fetch the text before its length: fetching may convert to UTF-8, and the byte count
            // must be that of the converted text. Using the count also keeps text with zero bytes
            // inside whole.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            return DbValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, c));
            return DbValue(DbValue::Blob(data, data + sqlite3_column_bytes(stmt, c)));
        }
        default:
            return DbValue();
    }
}

// Keeps only a view of the SQL, so the caller's text must outlive the object. A kept statement
// belongs to the cache and one that is not kept to this object; kept_ records which, and the
// destructor acts on it.
class DatabaseStatement {
public:
    DatabaseStatement(sqlite3* db, DatabaseStatementCache& cache, std::string_view sql) : db_(db), sql_(sql) {
        stmt_ = cache.take(sql);
        if (stmt_ != nullptr) {
            kept_ = true;
            return;
        }
        const char* tail = nullptr;
        // The length is passed because a string_view need not end in a zero byte. Text with no
        // statement in it succeeds and leaves stmt_ null, which bind and run allow for.
        int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
        if (rc != SQLITE_OK) fail(rc);
        // A second statement after the first would be silently skipped: refuse it.
        if (tail != nullptr) {
            // What follows the first statement: for "SELECT 1; SELECT 2" the rest is " SELECT 2"
            // and is refused, while for "SELECT 1; " it is a single space and passes.
            std::string_view rest(tail, sql.data() + sql.size() - tail);
            if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
                // A constructor that throws gets no destructor call, so the statement has to be
                // finalized here by hand.
                sqlite3_finalize(stmt_);
                stmt_ = nullptr;
                throw DbException(SQLITE_MISUSE, "more than one statement", std::string(sql_));
            }
        }
        if (stmt_ != nullptr) kept_ = cache.keep(sql, stmt_);
    }
    ~DatabaseStatement() {
        if (!kept_) {
            sqlite3_finalize(stmt_);
            return;
        }
        // Also reached when a step or a row callback throws. The reset ends the run and lets go of
        // its locks; clearing the bindings drops pointers into arguments that are about to
        // disappear.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    DatabaseStatement(const DatabaseStatement&) = delete;
    DatabaseStatement& operator=(const DatabaseStatement&) = delete;

    void bind(const DbArgs& args) {
        if (stmt_ == nullptr) {
            if (!args.empty())
                throw DbException(SQLITE_RANGE, "arguments for an empty statement", std::string(sql_));
            return;
        }
        const int expected = sqlite3_bind_parameter_count(stmt_);
        // SQLite would treat an unbound parameter as NULL without complaint, so the counts must
        // agree exactly. Two question marks with one value give "statement takes 2 arguments, 1
        // given".
        if (expected != static_cast<int>(args.size())) {
            throw DbException(SQLITE_RANGE,
                              "statement takes " + std::to_string(expected) + " arguments, " +
                                  std::to_string(args.size()) + " given",
                              std::string(sql_));
        }
        for (int i = 0; i < expected; ++i) {
            const auto& v = args[static_cast<std::size_t>(i)].variant();
            // SQLite numbers parameters from 1, the argument list from 0.
            const int index = i + 1;
            int rc = SQLITE_OK;
            if (std::holds_alternative<std::monostate>(v)) {
                rc = sqlite3_bind_null(stmt_, index);
            } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
                rc = sqlite3_bind_int64(stmt_, index, *n);
            } else if (const auto* d = std::get_if<double>(&v)) {
                rc = sqlite3_bind_double(stmt_, index, *d);
            } else if (const auto* s = std::get_if<std::string>(&v)) {
                // the arguments outlive the run, and the statement lets them go before it ends
                rc = sqlite3_bind_text64(stmt_, index, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
            } else if (const auto* b = std::get_if<DbValue::Blob>(&v)) {
                rc = sqlite3_bind_blob64(stmt_, index, b->data(), b->size(), SQLITE_STATIC);
            }
            if (rc != SQLITE_OK) fail(rc);
        }
    }

    // Steps to the end, handing over each row when asked.
    void run(const std::function<void(const DbRowView&)>& each) {
        if (stmt_ == nullptr) return;  // only white space or a comment
        for (;;) {
            const int rc = sqlite3_step(stmt_);
            if (rc == SQLITE_DONE) return;
            if (rc != SQLITE_ROW) fail(rc);
            // The view reads the statement's current row, so it holds only until the next step; a
            // callback must copy what it wants to keep. With an empty function the rows are
            // stepped past unread.
            if (each) each(DbRowView(stmt_));
        }
    }

    [[noreturn]] void fail(int rc) {
        // The connection's extended code is more exact but may stem from another call, so it is
        // used only if its low byte, the primary code, agrees with rc. A UNIQUE violation has
        // 2067, and 2067 & 0xff is 19, the same as SQLITE_CONSTRAINT; on a mismatch rc itself
        // stands.
        int code = sqlite3_extended_errcode(db_);
        if ((code & 0xff) != (rc & 0xff)) code = rc;
        DbException failure(code, sqlite3_errmsg(db_), std::string(sql_));
        if (failure.isCorrupt()) {
            // An in-memory or temporary database has no file name, so nothing is recorded for it.
            if (const char* file = sqlite3_db_filename(db_, "main"); file && *file)
                databaseDamageSeen().insert(file);
        }
        throw failure;
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string_view sql_;
    bool kept_ = false;
};

}  // namespace

// The base is initialized before the members, so describe reads sql before it is moved into sql_.
DbException::DbException(int resultCode, const std::string& message, std::string sql)
    : std::runtime_error(describe(resultCode, message, sql)), resultCode_(resultCode), sql_(std::move(sql)) {}

// SQLite expects file names in UTF-8 on all platforms, whereas path::string() may give another
// encoding on Windows. The bytes are copied one by one because u8string has its own character type
// in C++20.
std::string pathText(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool DbException::isCorrupt() const {
    // Covers both damaged contents and a file that is no database at all; fail relies on this to
    // decide whether to record the file.
    return primaryCode() == SQLITE_CORRUPT || primaryCode() == SQLITE_NOTADB;
}

// A backtick inside the name is doubled, so a`b becomes `a``b`. The whole name is one identifier:
// main.t would mean a table with a dot in its name, not table t of schema main.
std::string quoteIdentifier(std::string_view name) {
    std::string quoted = "`";
    for (char c : name) {
        if (c == '`') quoted += '`';
        quoted += c;
    }
    return quoted + "`";
}

namespace {

// SQLite would create the file 0644 less the umask; made beforehand 0600, it also gives its journal,
// WAL and shared-memory files that mode. Files an older version left open to others are narrowed.
// A failure here is not the open's: where the file cannot be made, SQLite fails with its own reason,
// and a file that is not ours to narrow still holds the shop's data.
void makeDatabaseFilesPrivate(const std::filesystem::path& path) {
    zq_storage_kit::makePrivateFile(path);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        auto companion = path;
        // Appends to the file name without a separator, so shop.db gives shop.db-wal, the name
        // SQLite uses, and not a path below shop.db.
        companion += suffix;
        zq_storage_kit::narrowPrivateFile(companion);
    }
}

}  // namespace

std::shared_ptr<Database> Database::open(const std::filesystem::path& path,
                                         std::chrono::milliseconds busyTimeout) {
    sqlite3* handle = nullptr;
    const std::string file = pathText(path);
    makeDatabaseFilesPrivate(path);
    // Each database belongs to one thread, so SQLite's own connection mutex is not needed.
    const int rc = sqlite3_open_v2(file.c_str(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and it carries the detailed
        // reason. Message and code must be read before the close; without a handle, rc alone has
        // to serve.
        std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        const int code = handle ? sqlite3_extended_errcode(handle) : rc;
        sqlite3_close_v2(handle);
        throw DbException(code, message + ": " + file);
    }
    // SQLite falls back to read-only without a word when the file cannot be written.
    if (sqlite3_db_readonly(handle, "main") == 1) {
        sqlite3_close_v2(handle);
        throw DbException(SQLITE_READONLY, "the database file cannot be written, only read: " + file);
    }
    sqlite3_extended_result_codes(handle, 1);
    // Another connection's short lock (a backup, a second reader) is waited for, not a failure.
    sqlite3_busy_timeout(handle, static_cast<int>(busyTimeout.count()));
    return std::shared_ptr<Database>(new Database(handle, path));
}

// The constructing thread becomes the owner that checkedHandle compares with, so open must be
// called on the thread that will run the statements.
Database::Database(sqlite3* handle, std::filesystem::path path)
    : handle_(handle), path_(std::move(path)), owner_(std::this_thread::get_id()) {}

Database::~Database() {
    close();
}

void Database::close() {
    // Makes a second close harmless, such as the destructor's after an explicit one.
    if (handle_ == nullptr) return;
    // Must come before the close: with statements left, sqlite3_close_v2 succeeds but keeps the
    // connection alive, and the file open, until the last one is finalized.
    DatabaseStatementCaches::get().drop(*this);
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

// The gate in front of running a statement: a closed connection is reported first, then a call
// from a foreign thread. The thread check matters because the handle was opened without SQLite's
// own mutex.
sqlite3* Database::checkedHandle(std::string_view sql) const {
    if (handle_ == nullptr) throw DbException(SQLITE_MISUSE, "the database is closed", std::string(sql));
    if (std::this_thread::get_id() != owner_) {
        throw DbException(SQLITE_MISUSE, "database used outside the thread that opened it", std::string(sql));
    }
    return handle_;
}

// SQLite updates this count only for INSERT, UPDATE and DELETE; after other statements it still
// holds the earlier number.
int Database::changes() const {
    return sqlite3_changes(handle_);
}

void Database::execute(std::string_view sql, const DbArgs& args) {
    sqlite3* handle = checkedHandle(sql);
    // Declared before the statement, so it is destroyed after it: the cache stays alive until the
    // statement has been reset.
    const auto cache = DatabaseStatementCaches::get().of(*this);
    DatabaseStatement stmt(handle, *cache, sql);
    stmt.bind(args);
    stmt.run({});
}

// Copies the full result into memory before returning, so the rows stay valid after the statement
// is reset; eachRow avoids that cost for large results.
std::vector<DbRow> Database::rawQuery(std::string_view sql, const DbArgs& args) {
    sqlite3* handle = checkedHandle(sql);
    const auto cache = DatabaseStatementCaches::get().of(*this);
    DatabaseStatement stmt(handle, *cache, sql);
    stmt.bind(args);
    std::vector<DbRow> rows;
    stmt.run([&rows](const DbRowView& view) {
        // counted here, after the step: a kept statement is prepared again there when the schema changed
        const int columns = view.size();
        DbRow row;
        for (int c = 0; c < columns; ++c) row.set(view.name(c), view.value(c));
        rows.push_back(std::move(row));
    });
    return rows;
}

// The statement stays active while the callback runs, so its read lock lasts until the last row.
// The callback may run other SQL on this connection, even the same text, which then gets a
// statement of its own.
void Database::eachRow(std::string_view sql, const DbArgs& args,
                       const std::function<void(const DbRowView&)>& each) {
    sqlite3* handle = checkedHandle(sql);
    const auto cache = DatabaseStatementCaches::get().of(*this);
    DatabaseStatement stmt(handle, *cache, sql);
    stmt.bind(args);
    stmt.run(each);
}

int DbRowView::size() const {
    return sqlite3_column_count(statement_);
}

const char* DbRowView::name(int column) const {
    return sqlite3_column_name(statement_, column);
}

DbValue DbRowView::value(int column) const {
    return databaseColumnValue(statement_, column);
}

// Borrows SQLite's buffer instead of copying, so the view ends with the next step or reset.
// Numbers are converted, 42 giving "42"; NULL and blobs give no text. The type is read first
// because it is undefined after a conversion.
std::optional<std::string_view> DbRowView::textView(int column) const {
    const int type = sqlite3_column_type(statement_, column);
    if (type == SQLITE_NULL || type == SQLITE_BLOB) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::int64_t Database::rawInsert(std::string_view sql, const DbArgs& args) {
    execute(sql, args);
    // An insert skipped by OR IGNORE changes no row, but SQLite would still report the rowid of an
    // earlier insert; 0 is returned instead.
    if (changes() == 0) return 0;
    return sqlite3_last_insert_rowid(handle_);
}

int Database::rawUpdate(std::string_view sql, const DbArgs& args) {
    execute(sql, args);
    return changes();
}

int Database::rawDelete(std::string_view sql, const DbArgs& args) {
    return rawUpdate(sql, args);
}

std::optional<DbRow> Database::queryFirst(std::string_view table, QueryOptions options) {
    // The options were taken by value, so the caller's own limit is left alone. An offset still
    // applies and picks which row counts as first.
    options.limit = 1;
    auto rows = query(table, options);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// Only the table name is quoted; columns and clauses go in as written, so expressions such as
// COUNT(*) work. whereArgs must supply a value for each question mark in those parts, in the order
// they appear in the SQL.
std::vector<DbRow> Database::query(std::string_view table, const QueryOptions& options) {
    std::string sql = options.distinct ? "SELECT DISTINCT " : "SELECT ";
    if (options.columns.empty()) {
        sql += "*";
    } else {
        for (std::size_t i = 0; i < options.columns.size(); ++i) {
            if (i > 0) sql += ", ";
            sql += options.columns[i];
        }
    }
    sql += " FROM " + quoteIdentifier(table);
    if (!options.where.empty()) sql += " WHERE " + options.where;
    if (!options.groupBy.empty()) sql += " GROUP BY " + options.groupBy;
    if (!options.having.empty()) sql += " HAVING " + options.having;
    if (!options.orderBy.empty()) sql += " ORDER BY " + options.orderBy;
    DbArgs args = options.whereArgs;
    if (options.limit) {
        // Bound, not written into the text, so queries that differ only in their limit share one
        // kept statement. Limit 10 and offset 20 after whereArgs {5} give the arguments 5, 10, 20.
        // A limit of 0 is a real limit and returns no rows.
        sql += " LIMIT ?";
        args.emplace_back(static_cast<long long>(*options.limit));
    }
    if (options.offset) {
        // SQLite's grammar has no OFFSET without LIMIT; -1 means no upper bound.
        if (!options.limit) sql += " LIMIT -1";
        sql += " OFFSET ?";
        args.emplace_back(static_cast<long long>(*options.offset));
    }
    return rawQuery(sql, args);
}

std::int64_t Database::insert(std::string_view table, const DbRow& values, ConflictAlgorithm conflict) {
    std::string sql = std::string("INSERT") + conflictClause(conflict) + " INTO " + quoteIdentifier(table);
    DbArgs args;
    if (values.empty()) {
        // SQLite does not accept empty column and value lists, so a row without values needs this
        // form.
        sql += " DEFAULT VALUES";
    } else {
        std::string columns;
        std::string marks;
        // One pass builds names, marks and arguments, which keeps them in step: a = 1, b = 2 gives
        // (`a`, `b`) VALUES (?, ?) with the arguments 1, 2.
        for (const auto& [column, value] : values) {
            if (!columns.empty()) {
                columns += ", ";
                marks += ", ";
            }
            columns += quoteIdentifier(column);
            marks += "?";
            args.push_back(value);
        }
        sql += " (" + columns + ") VALUES (" + marks + ")";
    }
    return rawInsert(sql, args);
}

int Database::update(std::string_view table, const DbRow& values, std::string_view where,
                     const DbArgs& whereArgs, ConflictAlgorithm conflict) {
    // An empty SET list would be a syntax error. The table name goes in the exception's SQL field,
    // since no statement exists yet.
    if (values.empty()) throw DbException(SQLITE_MISUSE, "update without values", std::string(table));
    std::string sql =
        std::string("UPDATE") + conflictClause(conflict) + " " + quoteIdentifier(table) + " SET ";
    DbArgs args;
    bool first = true;
    for (const auto& [column, value] : values) {
        if (!first) sql += ", ";
        first = false;
        sql += quoteIdentifier(column) + " = ?";
        args.push_back(value);
    }
    // An empty condition updates all rows of the table.
    if (!where.empty()) sql += " WHERE " + std::string(where);
    // The marks in SET stand before those in WHERE, so the new values must come first: setting a
    // to 7 where id is 3 binds 7, then 3.
    args.insert(args.end(), whereArgs.begin(), whereArgs.end());
    return rawUpdate(sql, args);
}

int Database::remove(std::string_view table, std::string_view where, const DbArgs& whereArgs) {
    std::string sql = "DELETE FROM " + quoteIdentifier(table);
    // As in update, an empty condition means the whole table.
    if (!where.empty()) sql += " WHERE " + std::string(where);
    return rawDelete(sql, whereArgs);
}

bool Database::inTransaction() const {
    // Asks SQLite and keeps no flag of its own, because some errors, and OR ROLLBACK, end a
    // transaction without a call to commit or rollback.
    return handle_ != nullptr && sqlite3_get_autocommit(handle_) == 0;
}

void Database::begin(bool exclusive) {
    // IMMEDIATE takes the write lock at the start, so the wait for another writer happens here and
    // not at the first write halfway through. EXCLUSIVE also shuts out readers, except in WAL
    // mode.
    const char* sql = exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
    // Called for its checks alone, so that a closed connection or a foreign thread is reported
    // before the handle is asked about a transaction.
    checkedHandle(sql);
    if (inTransaction()) throw DbException(SQLITE_MISUSE, "a transaction is already open", sql);
    execute(sql);
}

void Database::commit() {
    // If this fails because the database is busy, the transaction stays open and the caller has to
    // retry or roll back.
    execute("COMMIT");
}

void Database::rollback() noexcept {
    // Uses sqlite3_exec and ignores its result because execute would throw, which noexcept turns
    // into termination. When SQLite has already rolled back by itself there is nothing to do.
    if (inTransaction()) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

int Database::userVersion() {
    auto rows = rawQuery("PRAGMA user_version");
    // A new database file has version 0, so 0 also stands for a version that was never set.
    return rows.empty() ? 0 : static_cast<int>(rows.front().entries().front().second.toInt().value_or(0));
}

void Database::setUserVersion(int version) {
    // PRAGMA takes no bound parameters; the value is an integer, not text from outside.
    execute("PRAGMA user_version = " + std::to_string(version));
}

void Batch::execute(std::string sql, DbArgs args) {
    // The closure owns its text and arguments because it runs later, at commit, and the statement
    // binds pointers into them without copying.
    operations_.push_back([sql = std::move(sql), args = std::move(args)](Database& db) {
        db.execute(sql, args);
        // A filler, so that the results line up with the operations by position.
        return std::int64_t{0};
    });
}

void Batch::rawInsert(std::string sql, DbArgs args) {
    operations_.push_back(
        [sql = std::move(sql), args = std::move(args)](Database& db) { return db.rawInsert(sql, args); });
}

void Batch::rawUpdate(std::string sql, DbArgs args) {
    operations_.push_back([sql = std::move(sql), args = std::move(args)](Database& db) {
        return std::int64_t{db.rawUpdate(sql, args)};
    });
}

void Batch::rawDelete(std::string sql, DbArgs args) {
    rawUpdate(std::move(sql), std::move(args));
}

void Batch::insert(std::string table, DbRow values, ConflictAlgorithm conflict) {
    operations_.push_back([table = std::move(table), values = std::move(values), conflict](Database& db) {
        return db.insert(table, values, conflict);
    });
}

void Batch::update(std::string table, DbRow values, std::string where, DbArgs whereArgs,
                   ConflictAlgorithm conflict) {
    operations_.push_back([table = std::move(table), values = std::move(values), where = std::move(where),
                           whereArgs = std::move(whereArgs), conflict](Database& db) {
        // Widens the row count to the common result type; for updates and deletes a result is the
        // number of rows, for inserts the rowid or 0.
        return std::int64_t{db.update(table, values, where, whereArgs, conflict)};
    });
}

void Batch::remove(std::string table, std::string where, DbArgs whereArgs) {
    operations_.push_back(
        [table = std::move(table), where = std::move(where), whereArgs = std::move(whereArgs)](Database& db) {
            return std::int64_t{db.remove(table, where, whereArgs)};
        });
}

std::vector<std::int64_t> Batch::commit() {
    auto runAll = [this](Database& db) {
        std::vector<std::int64_t> results;
        results.reserve(operations_.size());
        // Runs in the order added. An exception leaves the loop at once, so later operations are
        // not run and no results are returned. The list is not emptied, so another commit runs the
        // operations again.
        for (const auto& operation : operations_) results.push_back(operation(db));
        return results;
    };
    // SQLite does not nest BEGIN, so inside an open transaction the operations simply join it, and
    // whoever began it decides on commit or rollback.
    if (db_.inTransaction()) return runAll(db_);
    return db_.transaction(runAll);
}

}  // namespace zq_database_kit
