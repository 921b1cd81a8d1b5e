/*
 * Runs the open, upgrade and close cycle of FxDb against real files: new, older, newer, locked,
 * read-only and damaged. TestDb supplies the hooks, and its tables and upgrade step write to one
 * event list, so a test can compare what ran and in which order. The fixture points the data
 * folder at a temporary directory before a test seeds or opens a file there. Results are read from
 * the recorded failures, from the connection, and from the file itself through a second
 * connection.
 */
#include "zq_database_kit/src/database/fx_db.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"
#include "zq_database_kit/test/kit_fixture.h"

namespace zq_database_kit {
namespace {

using testing::RecordingReporter;

// Points at the running fixture's event list. The tables have no link to the fixture, so they log
// through this pointer; while it is null, record does nothing.
std::vector<std::string>* gEvents = nullptr;
void record(const std::string& event) {
    if (gEvents) gEvents->push_back(event);
}

class NoteTable : public DbTable {
public:
    std::string_view name() const override { return "note"; }
    std::string_view createSql() const override {
        return "CREATE TABLE IF NOT EXISTS `note` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, `text` Text)";
    }
    void createTable(Database& db) const override {
        // Logged before the statement runs, so the event shows that creation was tried, not that
        // it succeeded.
        record("create note");
        DbTable::createTable(db);
    }
};

class TagTable : public DbTable {
public:
    std::string_view name() const override { return "tag"; }
    std::string_view createSql() const override { return "CREATE TABLE IF NOT EXISTS `tag` (`name` TEXT)"; }
    void createTable(Database& db) const override {
        record("create tag");
        DbTable::createTable(db);
        // The index names the tag table, so it can only be made after the base call has created
        // that table.
        db.execute("CREATE INDEX IF NOT EXISTS `idx_tag_name` ON `tag` (`name`)");
        // Comes last, so this event means that both statements ran without throwing.
        record("index tag");
    }
};

// Left out of makeTables on purpose of the lookup test: the class is valid, but no instance is
// ever registered.
class OtherTable : public DbTable {
public:
    std::string_view name() const override { return "other"; }
    std::string_view createSql() const override { return "CREATE TABLE IF NOT EXISTS `other` (`x`)"; }
};

class TestDb : public FxDb {
public:
    // The file name may be empty when a test uses openAt, which is given the whole path instead.
    TestDb(std::string fileName, int version) : fileName_(std::move(fileName)), version_(version) {}

    std::string dbName() const override { return fileName_; }
    // Optional body of the upgrade, to be set before the open. When it is empty the upgrade is
    // only logged.
    std::function<void(Database&, int, int)> step;
    std::vector<std::string> failures;
    std::optional<std::chrono::milliseconds> busy;  // the kit's wait when unset
    // Second handles on the registered tables, so a test can compare identities or use a table
    // after the open has failed.
    std::shared_ptr<NoteTable> noteTable;
    std::shared_ptr<TagTable> tagTable;

protected:
    // The order of this list is the order in which a new file gets its tables. Each call makes
    // fresh objects and replaces the kept handles.
    std::vector<std::shared_ptr<DbTable>> makeTables() override {
        noteTable = std::make_shared<NoteTable>();
        tagTable = std::make_shared<TagTable>();
        return {noteTable, tagTable};
    }
    std::vector<MigrationStep> migrations() const override {
        // The new version is passed before the old one, while the log prints old first: a file at
        // 1 opened at 3 gives "upgrade 1->3". The lambda holds this, so it must not outlive the
        // TestDb.
        return {[this](Database& db, int newVersion, int oldVersion) {
            record("upgrade " + std::to_string(oldVersion) + "->" + std::to_string(newVersion));
            if (step) step(db, newVersion, oldVersion);
        }};
    }
    int schemaVersion() const override { return version_; }
    std::chrono::milliseconds busyTimeout() const override { return busy.value_or(FxDb::busyTimeout()); }
    void onOpenFailed(const std::string& error) override { failures.push_back(error); }

private:
    std::string fileName_;
    int version_;
};

class FxDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // the application support folder follows XDG_DATA_HOME here
        savedDataHome = qgetenv("XDG_DATA_HOME");
        // Both seed and FxDb ask for the databases folder, so the redirect has to stand before
        // either runs, or files would land in the user's own data folder.
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        gEvents = &events;
        reporter = testing::installRecordingReporter();
    }
    void TearDown() override {
        // The list belongs to the fixture, which is destroyed next, so the global pointer must be
        // dropped first.
        gEvents = nullptr;
        testing::removeReporter();
        // A variable that was absent reads as empty, and is removed again rather than set to an
        // empty string.
        if (savedDataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", savedDataHome);
        }
    }

    // A file as an older version of the application left it.
    std::filesystem::path seed(const std::string& name, int version) {
        const auto path = FxDb::databasesFolder() / name;
        auto db = Database::open(path);
        db->execute("CREATE TABLE `note` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, `text` Text)");
        // This single row is the witness: tests look for it later to prove that an open did not
        // replace the file.
        db->insert("note", {{"text", "kept"}});
        db->setUserVersion(version);
        return path;
    }

    // Reads the version through a connection of its own, so the answer comes from the file and not
    // from the FxDb under test.
    static int storedVersion(const std::filesystem::path& path) {
        return Database::open(path)->userVersion();
    }

    QTemporaryDir dir;
    QByteArray savedDataHome;
    std::vector<std::string> events;
    std::shared_ptr<RecordingReporter> reporter;
};

TEST_F(FxDbTest, DatabasesFolderLiesInTheApplicationSupportFolder) {
    const auto folder = FxDb::databasesFolder();
    EXPECT_EQ(folder.filename(), "databases");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(pathText(folder).rfind(dir.path().toStdString(), 0), 0u);
}

TEST_F(FxDbTest, NewFileGetsEveryTableInRegistryOrderAndTheVersion) {
    TestDb db("new.db", 3);
    db.open();

    // No upgrade event appears: a new file gets its tables directly and skips the migration step.
    EXPECT_EQ(events, (std::vector<std::string>{"create note", "create tag", "index tag"}));
    EXPECT_EQ(storedVersion(db.databasePath()), 3);
    // The counter is zero after a successful open; after an open that gave up on a locked file it
    // stands at 3.
    EXPECT_EQ(db.openAttempts(), 0);
    EXPECT_TRUE(db.migration().steps.empty());
    // bound tables work straight away
    EXPECT_EQ(db.call<NoteTable>()->database().insert("note", {{"text", "a"}}), 1);
    // call hands back the very object made in makeTables, not a copy.
    EXPECT_EQ(db.call<TagTable>().get(), db.tagTable.get());
    EXPECT_TRUE(db.failures.empty());
}

TEST_F(FxDbTest, StoredVersionDecidesWhichCallbackRuns) {
    struct Case {
        const char* name;
        int stored;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"same version: neither", 3, {}},
        {"older: upgrade with old and new", 1, {"upgrade 1->3"}},
        {"newer: nothing, version lowered", 7, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by all cases, so events of the previous one would otherwise be
        // counted again.
        events.clear();
        // Each case gets its own file, such as v7.db for stored version 7, so no case sees the
        // version another one wrote.
        const std::string file = "v" + std::to_string(c.stored) + ".db";
        const auto path = seed(file, c.stored);
        TestDb db(file, 3);
        db.open();
        EXPECT_EQ(events, c.events);
        // Holds for every case: 1 is raised to 3, 3 stays, and 7 is lowered to 3 without any step
        // running.
        EXPECT_EQ(storedVersion(path), 3);
        const auto rows = db.connection()->rawQuery("SELECT text FROM note");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value("text").toText(), "kept");
    }
}

TEST_F(FxDbTest, UpgradeStepsRunOnceWithAllTheirStatementsInTheOpenTransaction) {
    const auto path = seed("up.db", 2);
    TestDb db("up.db", 3);
    db.step = [](Database& txn, int, int) {
        EXPECT_TRUE(txn.inTransaction());
        // Adding the same column twice is an error in SQLite, so a second run of this step on the
        // same file would make the open fail.
        txn.execute("ALTER TABLE `note` ADD COLUMN `extra` TEXT DEFAULT 'x'");
    };
    db.open();
    EXPECT_EQ(events, (std::vector<std::string>{"upgrade 2->3"}));
    EXPECT_TRUE(columnExists(*db.connection(), "note", "extra"));
}

TEST_F(FxDbTest, FailingUpgradeLeavesTheFileAsItWasAndIsReportedOnce) {
    const auto path = seed("bad.db", 1);
    TestDb db("bad.db", 3);
    db.step = [](Database& txn, int, int) {
        // This statement succeeds and the next one throws, so the column "half" is what a missing
        // rollback would leave behind.
        txn.execute("ALTER TABLE `note` ADD COLUMN `half` TEXT");
        txn.execute("ALTER TABLE `nowhere` ADD COLUMN `x` TEXT");
    };
    db.open();

    // three attempts, each rolled back; a plain SQL error never costs the file
    EXPECT_EQ(events, (std::vector<std::string>(3, "upgrade 1->3")));
    // Three attempts end in one call of onOpenFailed, not three. The assertion also guards the
    // access to failures[0].
    ASSERT_EQ(db.failures.size(), 1u);
    EXPECT_NE(db.failures[0].find("nowhere"), std::string::npos);
    EXPECT_EQ(db.connection(), nullptr);
    EXPECT_EQ(storedVersion(path), 1);
    auto check = Database::open(path);
    EXPECT_FALSE(columnExists(*check, "note", "half"));
    EXPECT_EQ(check->rawQuery("SELECT * FROM note").size(), 1u);
    EXPECT_TRUE(testing::filesStartingWith(path.parent_path(), "bad.db.corrupt").empty());

    // the unbound tables fail through the guarded runners
    EXPECT_FALSE(runDbSafely([&] { return db.noteTable->database().insert("note", {{"text", "x"}}); }));
    // The recorder has been running since SetUp, so a count of one shows that the failed open
    // itself sent nothing to it; the report is the insert's.
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_EQ(reporter->errors[0].message, "数据库Sql发生异常");
}

TEST_F(FxDbTest, LockedFileIsRetriedAndNeverTouched) {
    const auto path = seed("locked.db", 3);
    auto holder = Database::open(path);
    // The transaction stays open during the whole open call below, so none of the attempts can get
    // the lock.
    holder->begin(true);

    TestDb db("locked.db", 3);
    db.busy = std::chrono::milliseconds(50);  // the lock is never let go here
    db.open();
    ASSERT_EQ(db.failures.size(), 1u);
    EXPECT_NE(db.failures[0].find("locked"), std::string::npos);
    EXPECT_EQ(db.openAttempts(), 3);

    holder->rollback();
    // The seeded row is still there, so giving up on a lock neither replaced nor emptied the file.
    EXPECT_EQ(holder->rawQuery("SELECT * FROM note").size(), 1u);
    EXPECT_TRUE(testing::filesStartingWith(path.parent_path(), "locked.db.corrupt").empty());
}

// SQLite's default file system, counting the naps of connections waiting for another's lock (the
// busy wait sleeps through it); the default while it lives.
class WaitCountingVfs {
public:
    WaitCountingVfs() {
        // A null name asks SQLite for its current default file system.
        base_ = sqlite3_vfs_find(nullptr);
        // Copying the structure keeps every file operation of the default; only the name and the
        // sleep function are changed.
        vfs_ = *base_;
        vfs_.zName = "pavu-wait-counting";
        vfs_.xSleep = &WaitCountingVfs::sleep;
        // The 1 makes it the default for connections opened from now on. SQLite keeps the pointer,
        // so vfs_ must stay at its address until it is unregistered.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~WaitCountingVfs() { sqlite3_vfs_unregister(&vfs_); }
    static int naps() { return naps_; }

private:
    static int sleep(sqlite3_vfs*, int microseconds) {
        ++naps_;
        // The real sleep gets its own structure, not the counting copy that SQLite passed in.
        return base_->xSleep(base_, microseconds);
    }
    static inline sqlite3_vfs* base_ = nullptr;
    // Atomic because the waiting thread counts up while the lock holder's thread reads. It is
    // never reset, so users compare with an earlier reading.
    static inline std::atomic<int> naps_{0};
    sqlite3_vfs vfs_{};
};

// Another connection, on a thread of its own, holds an exclusive lock on the file until a
// connection opened after it has begun to wait for it.
class ShortLock {
public:
    explicit ShortLock(std::filesystem::path path) {
        std::promise<void> held;
        auto taken = held.get_future();
        // Read before the thread starts, so a nap taken by the later connection cannot be missed.
        const int napsBefore = WaitCountingVfs::naps();
        // The promise can only be moved, so the thread takes it over; mutable is needed because
        // set_value changes it.
        thread_ = std::thread([path = std::move(path), held = std::move(held), napsBefore]() mutable {
            auto holder = Database::open(path);
            holder->begin(true);
            held.set_value();
            // ten seconds: a guard against a hang, the waiter's own limit is shorter
            const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Ends at the first new nap. With a reading of 4 beforehand, the count of 5 shows that
            // the other connection has met the lock and is waiting.
            while (WaitCountingVfs::naps() == napsBefore && std::chrono::steady_clock::now() < guard)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            holder->rollback();
        });
        // The constructor returns only when the lock is held, so a connection opened afterwards is
        // sure to meet it.
        taken.wait();
    }
    // Joining first ends the holder's use of the file system before waits_ unregisters it. If
    // nobody ever waits, this blocks for up to ten seconds.
    ~ShortLock() { thread_.join(); }

private:
    // Declared before thread_, so the counting file system is in place before the holder opens its
    // file, and goes last.
    WaitCountingVfs waits_;
    std::thread thread_;
};

TEST_F(FxDbTest, ShortLockOfAnotherConnectionIsWaitedFor) {
    const auto path = seed("busy.db", 3);
    {
        // Declared before db, so the database is destroyed first, while the file system its
        // connection uses is still registered.
        ShortLock lock(path);
        TestDb db("busy.db", 3);
        db.open();
        // The message is only built when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(db.failures.empty()) << db.failures.front();
        EXPECT_NE(db.connection(), nullptr);
    }
    {
        ShortLock lock(path);
        TestDb db("", 1);
        ASSERT_TRUE(db.openAt(path)) << db.failures.front();
        EXPECT_EQ(db.connection()->rawQuery("SELECT * FROM note").size(), 1u);
    }
}

// Runs the work on a thread that has given up the override of file permissions (root has it), so
// a file without write permission cannot be opened for writing there either.
template <class F>
void withoutPermissionOverride(F work) {
    std::thread([&] {
        // Process id 0 means the calling thread. Capabilities belong to a thread in Linux, so the
        // test's main thread keeps its own.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // Version 3 spreads 64 capability bits over two 32-bit words, hence two elements.
        __user_cap_data_struct caps[2]{};
        ASSERT_EQ(syscall(SYS_capget, &header, caps), 0);
        // Picks the word and the bit within it: CAP_FOWNER is 3, so word 3 / 32 = 0 loses bit 3 %
        // 32 = 3.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_FOWNER}) caps[cap / 32].effective &= ~(1u << (cap % 32));
        ASSERT_EQ(syscall(SYS_capset, &header, caps), 0);  // this thread only
        work();
    }).join();
}

TEST_F(FxDbTest, ReadOnlyFileIsRefusedWithItsReasonAndKept) {
    // The stored version matches what both ways of opening below expect, so no upgrade is due and
    // the refusal comes from the missing write permission.
    const auto path = seed("readonly.db", FxDb::kOpenAtVersion);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    withoutPermissionOverride([&] {
        TestDb db("readonly.db", FxDb::kOpenAtVersion);
        db.open();
        ASSERT_EQ(db.failures.size(), 1u);
        EXPECT_NE(db.failures[0].find("cannot be written"), std::string::npos) << db.failures[0];
        EXPECT_EQ(db.connection(), nullptr);

        TestDb again("", 1);
        EXPECT_FALSE(again.openAt(path));
        ASSERT_EQ(again.failures.size(), 1u);
        EXPECT_NE(again.failures[0].find("cannot be written"), std::string::npos) << again.failures[0];
    });
    // Gives the owner write permission back, so the ordinary open below can show that the row
    // survived.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(Database::open(path)->rawQuery("SELECT * FROM note").size(), 1u);
    EXPECT_TRUE(testing::filesStartingWith(path.parent_path(), "readonly.db.corrupt").empty());
}

TEST_F(FxDbTest, DamagedFileIsMovedAsideAndReplaced) {
    const auto path = FxDb::databasesFolder() / "damaged.db";
    // Filler without the SQLite header, so the file is not recognised as a database.
    const std::string garbage(8192, 'g');
    testing::writeFile(path, garbage);

    TestDb db("damaged.db", 3);
    db.open();

    EXPECT_TRUE(db.failures.empty());
    EXPECT_EQ(db.openAttempts(), 0);
    EXPECT_EQ(storedVersion(path), 3);
    // Exactly one file was set aside, and the comparison below shows that it kept every byte.
    const auto aside = testing::filesStartingWith(path.parent_path(), "damaged.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::readFile(aside[0]), garbage);
}

TEST_F(FxDbTest, MovingAsideTakesTheJournalsAlongAndNeverOverwrites) {
    const auto folder = testing::tempPath(dir);
    const auto path = folder / "s.db";
    auto sibling = [&](const std::filesystem::path& base, const char* suffix) {
        auto p = base;
        // Appends to the name itself, giving "s.db-wal"; the / operator would make a child path
        // instead.
        p += suffix;
        return p;
    };
    std::vector<std::filesystem::path> asides;
    // The second round uses the same names at once, so a name chosen without looking for an
    // existing file could replace the first copy.
    for (int round = 0; round < 2; ++round) {
        testing::writeFile(path, "db " + std::to_string(round));
        testing::writeFile(sibling(path, "-journal"), "journal " + std::to_string(round));
        testing::writeFile(sibling(path, "-wal"), "wal " + std::to_string(round));
        const auto aside = moveDatabaseAside(path);
        ASSERT_FALSE(aside.empty());
        asides.push_back(aside);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_FALSE(std::filesystem::exists(sibling(path, "-journal")));
        // the journal keeps the name SQLite looks for beside the moved file
        EXPECT_EQ(testing::readFile(sibling(aside, "-journal")), "journal " + std::to_string(round));
        EXPECT_EQ(testing::readFile(sibling(aside, "-wal")), "wal " + std::to_string(round));
    }
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_EQ(testing::readFile(asides[0]), "db 0");
    // Nothing to move is answered with an empty path, not with an exception.
    EXPECT_TRUE(moveDatabaseAside(folder / "absent.db").empty());
}

TEST_F(FxDbTest, OpenAtMovesOnlyDamagedFilesAside) {
    const auto base = testing::tempPath(dir) / "database_dev" / "15";
    {
        // a damaged file: set aside, an empty one opened in its place
        std::filesystem::create_directories(base);
        const auto path = base / "store_3.db";
        testing::writeFile(path, std::string(4096, 'z'));
        TestDb db("", 1);
        EXPECT_TRUE(db.openAt(path));
        EXPECT_EQ(storedVersion(path), FxDb::kOpenAtVersion);
        EXPECT_EQ(testing::filesStartingWith(base, "store_3.db.corrupt-").size(), 1u);
    }
    {
        // a locked file: two attempts, false, rows kept
        const auto path = base / "enterprise_15.db";
        {
            auto seedDb = Database::open(path);
            seedDb->execute("CREATE TABLE t (x)");
            seedDb->insert("t", {{"x", 1}});
        }
        auto holder = Database::open(path);
        // The seeding connection ended with the inner block, so this lock is the only one on the
        // file.
        holder->begin(true);
        TestDb db("", 1);
        db.busy = std::chrono::milliseconds(50);
        EXPECT_FALSE(db.openAt(path));
        EXPECT_EQ(db.failures.size(), 1u);
        holder->rollback();
        EXPECT_EQ(holder->rawQuery("SELECT * FROM t").size(), 1u);
        EXPECT_TRUE(testing::filesStartingWith(base, "enterprise_15.db.corrupt").empty());
    }
    {
        // a folder that does not exist yet is made
        const auto path = testing::tempPath(dir) / "database_prod" / "7" / "enterprise_7.db";
        TestDb db("", 1);
        EXPECT_TRUE(db.openAt(path));
        // openAt creates the registered tables as well; "index tag" is the last event of that
        // work.
        EXPECT_EQ(events.back(), "index tag");
    }
}

TEST_F(FxDbTest, CallFindsTablesByClass) {
    TestDb db("call.db", 1);
    try {
        db.call<NoteTable>();
        // Reached only if call returned instead of throwing.
        ADD_FAILURE() << "found a table before the open";
    } catch (const FxDbCastException& e) {
        EXPECT_STREQ(e.what(), "FxDb cast Exception::[Null is not type: NoteTable]");
    }
    db.open();
    EXPECT_NE(db.call<NoteTable>(), nullptr);
    try {
        db.call<OtherTable>();
        ADD_FAILURE() << "found an unregistered table";
    } catch (const FxDbCastException& e) {
        EXPECT_STREQ(e.what(), "FxDb cast Exception::[Null is not type: OtherTable]");
    }
}

TEST_F(FxDbTest, CloseEmptiesTheRegistryAndClosesTheConnection) {
    TestDb db("close.db", 1);
    db.open();
    // Kept past the close, to show that a table someone still holds cannot go on using the
    // connection.
    auto note = db.call<NoteTable>();
    db.close();
    EXPECT_TRUE(db.registeredTables().empty());
    // After close the connection object is still there but closed, unlike after a failed open,
    // where connection() is null.
    EXPECT_FALSE(db.connection()->isOpen());
    EXPECT_THROW(note->database().rawQuery("SELECT 1"), DbException);
}

TEST_F(FxDbTest, ColumnExistsProbesWithoutSplicingNames) {
    TestDb db("probe.db", 1);
    db.open();
    auto& conn = *db.connection();
    struct Case {
        const char* table;
        const char* column;
        bool exists;
    };
    const Case cases[] = {
        {"note", "text", true},
        {"note", "nothing", false},
        {"missing", "text", false},
        {"note) ; DROP TABLE note; --", "text", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(columnExists(conn, c.table, c.column), c.exists);
    }
    // Checked after the loop: had the hostile table name above run as SQL, note would be gone and
    // this would be false.
    EXPECT_TRUE(columnExists(conn, "note", "id"));
}

}  // namespace
}  // namespace zq_database_kit
