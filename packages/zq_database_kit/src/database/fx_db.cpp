/*
 * Opens a SQLite file, creates or upgrades its schema, and replaces the file when it proves
 * damaged. open() and openAt() both go through openConnection() and then afterOpen(), which binds
 * the tables and hands over a file set aside for salvage. The pending file is remembered twice, in
 * setAside_ for this run and in a mark file on disk for the next one. recoverIfDamaged() takes the
 * same route for damage met after the open.
 */
#include "zq_database_kit/src/database/fx_db.h"

#include <cxxabi.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <QDateTime>
#include <QDebug>
#include <QStandardPaths>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_error_reporter.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_storage_kit/src/private_files.h"

namespace zq_database_kit {

namespace {

// Only damage justifies setting a file aside; a busy, locked or full database keeps its rows.
bool isCorruption(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const DbException& e) {
        return e.isCorrupt();
    } catch (...) {
        return false;
    }
}

// Beside the database while what was set aside is not salvaged yet: a kill during the salvage
// leaves it, and the next open salvages again (a salvage adds nothing twice).
std::filesystem::path fxDbSalvageMark(const std::filesystem::path& path) {
    // += extends the file name itself: app.db gets the mark app.db.aside in the same folder.
    std::filesystem::path mark = path;
    mark += ".aside";
    return mark;
}

std::filesystem::path fxDbSetAside(const std::filesystem::path& path) {
    const auto aside = moveDatabaseAside(path);
    // An empty path means that nothing was moved, so no mark is written and there is nothing to
    // salvage.
    if (!aside.empty())
        std::ofstream(fxDbSalvageMark(path), std::ios::binary | std::ios::trunc) << pathText(aside);
    return aside;
}

std::filesystem::path fxDbPendingSalvage(const std::filesystem::path& path) {
    std::ifstream in(fxDbSalvageMark(path), std::ios::binary);
    if (!in) return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code error;
    // A mark without text, or one naming a file that is gone, counts as no pending salvage.
    if (text.empty() || !std::filesystem::exists(std::filesystem::path(text), error)) return {};
    return std::filesystem::path(text);
}

// The stored exception is thrown again because its text can be read only while it is being
// handled.
std::string describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (...) {
        return core_module::currentExceptionText();
    }
}

}  // namespace

FxDb::~FxDb() = default;

std::filesystem::path FxDb::databasesFolder() {
    const QString support = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    std::filesystem::path folder = std::filesystem::path(support.toStdU16String()) / "databases";
    // one that exists but is not ours to narrow still serves
    if (const auto error = zq_storage_kit::makePrivateFolder(folder);
        error && !std::filesystem::is_directory(folder))
        throw std::filesystem::filesystem_error("cannot make the databases folder", folder, error);
    return folder;
}

std::vector<std::shared_ptr<DbTable>> FxDb::registeredTables() const {
    std::vector<std::shared_ptr<DbTable>> result;
    result.reserve(tableRegistry_.size());
    for (const auto& entry : tableRegistry_) result.push_back(entry.second);
    return result;
}

void FxDb::registerTables(const std::vector<std::shared_ptr<DbTable>>& tables) {
    for (const auto& table : tables) {
        // typeid of the object gives its dynamic class, not DbTable. A table of a class already
        // registered replaces the old one in place, so the order of creation stays the same across
        // reopens.
        const std::type_index type(typeid(*table));
        auto it = std::find_if(tableRegistry_.begin(), tableRegistry_.end(),
                               [&](const auto& entry) { return entry.first == type; });
        if (it != tableRegistry_.end()) {
            it->second = table;
        } else {
            tableRegistry_.emplace_back(type, table);
        }
    }
    // A failed attempt leaves its steps behind; starting afresh keeps a retry from running
    // every upgrade step twice.
    migration_.steps = migrations();
}

// Needs connection_ set, so it runs after openConnection(). An override of onOpened() that skips
// the base must call this itself, or the new tables get no connection from here. The upgrade steps
// have done their work by now and are dropped.
void FxDb::bindTables() {
    migration_.clear();
    for (const auto& entry : tableRegistry_) entry.second->setDatabase(connection_);
}

void FxDb::openConnection(const std::filesystem::path& path, int version) {
    // The tables and upgrade steps come first, since onCreate() and onUpgrade() below work from
    // them.
    registerTables(makeTables());
    if (path.has_parent_path()) {
        const auto folder = path.parent_path();
        if (const auto error = zq_storage_kit::makePrivateFolder(folder);
            error && !std::filesystem::is_directory(folder))
            throw std::filesystem::filesystem_error("cannot make the database folder", folder, error);
    }
    auto db = Database::open(path, busyTimeout());
    // Create or upgrade in one exclusive transaction: a failure leaves the file as it was.
    db->transaction(
        [&](Database& txn) {
            // SQLite gives a new file user version 0. With version 3, a stored 0 creates the
            // tables, a stored 1 upgrades from 1 to 3, and a stored 3 changes nothing. The number
            // is written in the same transaction as the schema, so the two cannot disagree after a
            // failure.
            const int stored = txn.userVersion();
            if (stored == 0) {
                onCreate(txn, version);
            } else if (stored < version) {
                onUpgrade(txn, stored, version);
            }
            if (stored != version) txn.setUserVersion(version);
        },
        true);
    // Reached only after the commit; a failed create or upgrade never becomes the current
    // connection.
    connection_ = std::move(db);
}

void FxDb::open() {
    std::exception_ptr failure;
    try {
        // Inside the try, so a failure to make the folder counts as a failed attempt too.
        const auto path = databasePath();
        openConnection(path, schemaVersion());
        openAttempts_ = 0;
        openedAtPath_.clear();
        afterOpen(path);
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The count lives in the object because each retry is a nested open(): 0 means a plain retry,
    // 1 a retry after setting a damaged file aside, and 2 or more reports the failure.
    const int attempt = openAttempts_++;
    if (attempt == 0) {
        open();
    } else if (attempt == 1) {
        if (isCorruption(failure)) {
            try {
                setAside_ = fxDbSetAside(databasePath());
            } catch (...) {
                // the next attempt reports what still fails
            }
        }
        open();
    } else {
        onOpenFailed(describe(failure));
    }
}

bool FxDb::openAt(const std::filesystem::path& path, bool retry) {
    std::exception_ptr failure;
    try {
        openConnection(path, kOpenAtVersion);
        // Set before afterOpen(), and kept so that recoverIfDamaged() reopens this path instead of
        // databasePath().
        openedAtPath_ = path;
        afterOpen(path);
        return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // retry marks the last attempt: a caller passing true gets a single try, and the file is not
    // set aside.
    if (!retry) {
        if (isCorruption(failure)) setAside_ = fxDbSetAside(path);
        return openAt(path, true);
    }
    onOpenFailed(describe(failure));
    return false;
}

// After this call<T>() throws until the next open registers new tables. connection_ still points
// to the closed object.
void FxDb::close() {
    tableRegistry_.clear();
    if (connection_) connection_->close();
}

void FxDb::afterOpen(const std::filesystem::path& path) {
    // what the failed attempts met is the old file's
    takeDamageSeen(path);
    // Tables are bound before onSetAside() runs, so a salvage can write through them.
    onOpened(path);
    // Nothing set aside in this run: a mark left by an earlier one may still name a file to
    // salvage.
    if (setAside_.empty()) setAside_ = fxDbPendingSalvage(path);
    if (setAside_.empty()) return;
    const auto aside = std::exchange(setAside_, {});
    // If this throws, the mark stays on disk and the next open finds the file again.
    onSetAside(aside);
    // Reading the old file may have recorded damage under its own path, which is forgotten here.
    takeDamageSeen(aside);
    std::error_code error;
    // Removed last, once the salvage is through; a failed removal only means that the salvage is
    // repeated.
    std::filesystem::remove(fxDbSalvageMark(path), error);
}

bool FxDb::recoverIfDamaged() {
    if (!connection_ || !takeDamageSeen(connection_->path())) return false;
    const auto path = connection_->path();
    const auto openedAt = openedAtPath_;
    // Closed before the move, as an open connection would go on using the renamed file.
    close();
    setAside_ = fxDbSetAside(path);
    if (openedAt.empty()) {
        openAttempts_ = 0;
        open();
    } else {
        openAt(openedAt, true);
    }
    // True tells that damage was seen and a reopen tried; a failed reopen goes to onOpenFailed().
    return true;
}

void FxDb::onSetAside(const std::filesystem::path& aside) {
    logError("damaged database set aside", pathText(aside), {}, /*upload=*/true);
}

std::chrono::milliseconds FxDb::busyTimeout() const {
    return Database::kBusyTimeout;
}

// Uses the given db, because connection_ is not set until the surrounding transaction has
// committed.
void FxDb::onCreate(Database& db, int /*version*/) {
    for (const auto& entry : tableRegistry_) entry.second->createTable(db);
}

void FxDb::onUpgrade(Database& db, int oldVersion, int newVersion) {
    migration_.migrate(db, oldVersion, newVersion);
}

void FxDb::onOpened(const std::filesystem::path& path) {
    bindTables();
    qDebug().noquote() << QString::fromStdString("===App数据库路径:" + pathText(path) + "==============");
}

void FxDb::onOpenFailed(const std::string& /*error*/) {
    qWarning().noquote() << "打开数据库异常";
}

// A null found means that no table of the class is registered: "[Null is not type: CartTable]".
void FxDb::throwCastError(const char* found, const char* wanted) {
    throw FxDbCastException("FxDb cast Exception::[" + (found ? shortTypeName(found) : std::string("Null")) +
                            " is not type: " + shortTypeName(wanted) + "]");
}

std::string shortTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which also accepts
    // null. On failure the mangled name is used. N4shop9CartTableE becomes shop::CartTable, then
    // CartTable.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::filesystem::path moveDatabaseAside(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz")).toStdString();
    std::filesystem::path aside = path;
    aside += ".corrupt-" + stamp;
    // Two moves in the same millisecond share a stamp, so the second gets "-2", the next "-3".
    // Without this the rename could replace a file set aside earlier.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = path;
        aside += ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        qWarning().noquote() << "could not move the damaged database aside:"
                             << QString::fromStdString(pathText(path))
                             << QString::fromStdString(ec.message());
        // The file stays where it was, so the caller's next attempt meets it again.
        return {};
    }
    // A hot journal left beside the new file would be played into it; it belongs to the old one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path from = path;
        from += suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        // SQLite finds these files by the database's name plus the suffix, so they take the new
        // name to stay usable with the old file.
        std::filesystem::path to = aside;
        to += suffix;
        std::filesystem::rename(from, to, ec);
    }
    qWarning().noquote() << "damaged database moved aside:" << QString::fromStdString(pathText(aside));
    return aside;
}

}  // namespace zq_database_kit
