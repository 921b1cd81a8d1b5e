#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "zq_database_kit/src/table/db_table.h"
#include "zq_database_kit/src/upgrade/db_migration.h"

namespace zq_database_kit {

class Database;

// Root of the kit's database classes.
class DbStore {
public:
    virtual ~DbStore() = default;
};

// One SQLite file: its connection, its tables keyed by class, its upgrade steps, and the open and
// close sequences.
//
// Threading: the kit is synchronous. A database object lives in one execution context and is called
// from that context's thread only; the user, enterprise and store databases live in the sync worker,
// so their statements never run on the UI thread. Nothing is awaited and the kit takes no locks: each
// call runs its statements to the end before the next call of the same context starts.
class FxDb : public DbStore {
public:
    static constexpr int kOpenAtVersion = 12;

    ~FxDb() override;
    FxDb(const FxDb&) = delete;
    FxDb& operator=(const FxDb&) = delete;

    // Opens databasePath() with schemaVersion(): up to three attempts; never throws. A file that
    // SQLite reports as damaged or not a database is moved aside before the third attempt; any other
    // failure (locked past the busy timeout, full disk, no access, read-only) leaves the file alone
    // and is reported after the last one.
    void open();
    // Opens the file at the path with schema version 12: two attempts, a damaged file moved aside
    // before the second. True when open.
    bool openAt(const std::filesystem::path& path, bool retry = false);
    // Empties the table registry and closes the connection.
    void close();
    // When a statement found the open file damaged (takeDamageSeen): closes it, sets it aside under
    // a dated name (never deleted), opens a fresh one the way it was opened and answers true;
    // onSetAside then salvages what the old file still gives. False when no damage was seen.
    bool recoverIfDamaged();
    // Runs the action; when it throws on a damaged file, the file is set aside and remade
    // (recoverIfDamaged) and the action runs once more on the fresh one.
    template <class F>
    auto runRecovering(F&& action) -> decltype(action()) {
        try {
            return action();
        } catch (...) {
            if (!recoverIfDamaged()) throw;
        }
        return action();
    }

    // The registered table of class T; throws FxDbCastException when there is none.
    template <class T>
    std::shared_ptr<T> call() const;

    const std::shared_ptr<Database>& connection() const { return connection_; }
    int openAttempts() const { return openAttempts_; }
    const DbMigration& migration() const { return migration_; }
    // The registered tables in registration order.
    std::vector<std::shared_ptr<DbTable>> registeredTables() const;

    virtual std::string dbName() const { return {}; }
    // The application support directory joined with "databases", created when missing.
    static std::filesystem::path databasesFolder();
    std::filesystem::path databasePath() const { return databasesFolder() / dbName(); }

protected:
    FxDb() = default;

    // Fresh table objects, at each open, in registration order (also the order of the create
    // statements); the database reaches them through call<T>().
    virtual std::vector<std::shared_ptr<DbTable>> makeTables() = 0;
    virtual std::vector<MigrationStep> migrations() const { return {}; }
    virtual int schemaVersion() const { return 1; }
    // How long each statement of the connection waits for another connection's lock.
    virtual std::chrono::milliseconds busyTimeout() const;

    virtual void onCreate(Database& db, int version);
    virtual void onUpgrade(Database& db, int oldVersion, int newVersion);
    virtual void onOpened(const std::filesystem::path& path);
    // After a damaged file was set aside at `aside` and a fresh one opened. The base logs it.
    virtual void onSetAside(const std::filesystem::path& aside);
    // Reports an open whose last attempt failed. The base writes a console line.
    virtual void onOpenFailed(const std::string& error);

    void bindTables();

private:
    void registerTables(const std::vector<std::shared_ptr<DbTable>>& tables);
    void openConnection(const std::filesystem::path& path, int version);
    void afterOpen(const std::filesystem::path& path);
    [[noreturn]] static void throwCastError(const char* found, const char* wanted);

    std::shared_ptr<Database> connection_;
    int openAttempts_ = 0;
    std::filesystem::path setAside_;      // the damaged file of this open, until the fresh one is open
    std::filesystem::path openedAtPath_;  // openAt's path; empty when opened by open()
    std::vector<std::pair<std::type_index, std::shared_ptr<DbTable>>> tableRegistry_;
    DbMigration migration_;
};

// The text thrown by FxDb::call: "FxDb cast Exception::[<found> is not type: <wanted>]".
class FxDbCastException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A type's name without its namespaces ("CartTable").
std::string shortTypeName(const char* mangled);

// Moves a damaged database file, and its journal and WAL files, aside under a timestamped name.
// Answers the new path of the database file, or an empty path when nothing was moved.
std::filesystem::path moveDatabaseAside(const std::filesystem::path& path);

template <class T>
std::shared_ptr<T> FxDb::call() const {
    for (const auto& [type, table] : tableRegistry_) {
        if (type != std::type_index(typeid(T))) continue;
        if (auto typed = std::dynamic_pointer_cast<T>(table)) return typed;
        throwCastError(typeid(*table).name(), typeid(T).name());
    }
    throwCastError(nullptr, typeid(T).name());
}

}  // namespace zq_database_kit
