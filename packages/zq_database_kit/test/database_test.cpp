/*
 * Runs the Database wrapper against real SQLite files in temporary folders, so that locks, file
 * modes and reopening are tested as well. The fixture opens a new file with one `item` table for
 * each test, and the tests check what comes back through the wrapper: values and their storage
 * classes, ids and counts, errors, transactions and batches. The last tests open their files
 * themselves, as they need other paths, broken content or a umask set before the file is made.
 */
#include "zq_database_kit/src/database/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/file_modes.h"

#include <QTemporaryDir>
#include <fstream>
#include <thread>

namespace zq_database_kit {
namespace {

class DatabaseTest : public ::testing::Test {
protected:
    // AUTOINCREMENT and UNIQUE matter to the tests: ids start at 1 and are not used twice, and a
    // second equal `code` makes a conflict.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = Database::open(path());
        db->execute(
            "CREATE TABLE `item` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, `code` TEXT UNIQUE, `qty` REAL, "
            "`data` BLOB)");
    }
    std::filesystem::path path() const { return std::filesystem::path(dir.path().toStdString()) / "t.db"; }
    int count() {
        return static_cast<int>(*db->rawQuery("SELECT COUNT(*) AS n FROM item")[0].value("n").toInt());
    }

    // Declared before `db`, so destroyed after it: the fixture lets go of the connection before
    // the folder is removed.
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
};

TEST_F(DatabaseTest, ValuesKeepTheirStorageClass) {
    // The 0 in front would cut the blob short if it were bound or read as a C string.
    const DbValue::Blob blob{0, 1, 255};
    db->insert("item", {{"code", "收银-1"}, {"qty", 1.25}, {"data", blob}});
    db->insert("item", {{"code", nullptr}, {"qty", 7}});

    const auto rows = db->query("item", {.orderBy = "id"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("code").toText(), "收银-1");
    EXPECT_EQ(rows[0].value("qty").toReal(), 1.25);
    ASSERT_NE(rows[0].value("data").blob(), nullptr);
    EXPECT_EQ(*rows[0].value("data").blob(), blob);
    EXPECT_TRUE(rows[1].value("code").isNull());
    // REAL affinity stores the integer 7 as a real
    EXPECT_TRUE(rows[1].value("qty").isReal());
    EXPECT_FALSE(rows[1].value("missing").toText().has_value());
    // column order follows the table
    EXPECT_EQ(rows[0].entries().front().first, "id");
}

// Rows handed over one by one are the rows the query answers, in its order and with their storage
// classes; a statement failing mid-way stops with the failure.
TEST_F(DatabaseTest, EachRowHandsOverTheRowsOfTheQuery) {
    const DbValue::Blob blob{3, 0, 9};
    db->insert("item", {{"code", "b"}, {"qty", 2.5}, {"data", blob}});
    db->insert("item", {{"code", nullptr}, {"qty", 4}});
    db->insert("item", {{"code", "a"}, {"qty", 0.5}});
    // Of 2.5, 4 and 0.5 the filter keeps two, so 4 with its null code comes first and 2.5 with the
    // blob second, unlike the order of insertion.
    const std::string select = "SELECT id, code, qty, data FROM item WHERE qty > ? ORDER BY qty DESC";
    std::vector<DbRow> handed;
    db->eachRow(select, {1.0}, [&](const DbRowView& row) {
        // ASSERT_EQ only returns from the lambda here; the comparison after the loop catches rows
        // that were left out.
        ASSERT_EQ(row.size(), 4);
        DbRow copy;
        for (int c = 0; c < row.size(); ++c) copy.set(row.name(c), row.value(c));
        handed.push_back(std::move(copy));
    });
    EXPECT_EQ(handed, db->rawQuery(select, {1.0}));
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_TRUE(handed[0].value("code").isNull());
    ASSERT_NE(handed[1].value("data").blob(), nullptr);
    EXPECT_EQ(*handed[1].value("data").blob(), blob);

    int seen = 0;
    // By id the quantities are 2.5, 4 and 0.5, so json() meets its malformed text only at the
    // third row, after two have been handed over.
    EXPECT_THROW(
        db->eachRow("SELECT CASE WHEN qty < 1 THEN json('no json') ELSE qty END FROM item ORDER BY id", {},
                    [&](const DbRowView&) { ++seen; }),
        DbException);
    EXPECT_EQ(seen, 2);  // the rows before the failing one
    EXPECT_THROW(db->eachRow(select, {}, [](const DbRowView&) {}), DbException);
}

TEST_F(DatabaseTest, InsertUpdateDeleteAnswerIdsAndCounts) {
    EXPECT_EQ(db->insert("item", {{"code", "a"}}), 1);
    EXPECT_EQ(db->insert("item", {{"code", "b"}}), 2);
    // an ignored conflict inserts nothing and answers 0
    EXPECT_EQ(db->insert("item", {{"code", "a"}}, ConflictAlgorithm::ignore), 0);
    // a replaced row gets a new id
    EXPECT_GT(db->insert("item", {{"code", "a"}, {"qty", 2.0}}, ConflictAlgorithm::replace), 2);
    EXPECT_THROW(db->insert("item", {{"code", "b"}}), DbException);

    // Left are `b` and the replaced `a`: the update sets 5.0 on `b` alone, the delete takes that
    // row, and one remains.
    EXPECT_EQ(db->update("item", {{"qty", 5.0}}, "code = ?", {"b"}), 1);
    EXPECT_EQ(db->update("item", {{"qty", 5.0}}, "code = ?", {"zzz"}), 0);
    EXPECT_EQ(db->remove("item", "qty = ?", {5.0}), 1);
    EXPECT_EQ(count(), 1);

    const auto page = db->query(
        "item", {.columns = {"code"}, .where = "id > ?", .whereArgs = {0}, .limit = 1, .offset = 0});
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].size(), 1u);
}

TEST_F(DatabaseTest, QueryFirstAnswersTheFirstRowInTheQuerysOrderOrNone) {
    for (const char* code : {"b", "a", "c"}) db->insert("item", {{"code", code}});
    // `a` is not above itself, and of `b` and `c` the descending order puts `c` first; a limit of
    // 2 still answers one row.
    const auto first = db->queryFirst(
        "item",
        {.columns = {"code"}, .where = "code > ?", .whereArgs = {"a"}, .orderBy = "code DESC", .limit = 2});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->value("code").toText(), "c");
    EXPECT_FALSE(db->queryFirst("item", {.where = "code = ?", .whereArgs = {"zzz"}}).has_value());
}

TEST_F(DatabaseTest, ArgumentsAreBoundNeverSpliced) {
    // Spliced into a statement, this text could close the string literal and drop the table;
    // bound, it is stored and found again as it stands.
    const std::string hostile = "x'); DROP TABLE item; --";
    db->insert("item", {{"code", hostile}});
    EXPECT_EQ(db->rawQuery("SELECT code FROM item WHERE code = ?", {hostile}).size(), 1u);
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, StatementMistakesFailWithTheStatementButNotItsArguments) {
    struct Case {
        const char* sql;
        DbArgs args;
        int code;
    };
    const Case cases[] = {
        {"SELECT * FROM nowhere", {}, SQLITE_ERROR},
        {"SELECT * FROM item WHERE id = ?", {}, SQLITE_RANGE},
        {"SELECT * FROM item WHERE id = ?", {1, "secret-password"}, SQLITE_RANGE},
        {"DELETE FROM item; DROP TABLE item", {}, SQLITE_MISUSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db->rawQuery(c.sql, c.args);
            ADD_FAILURE() << "no exception";
        } catch (const DbException& e) {
            EXPECT_EQ(e.primaryCode(), c.code);
            EXPECT_NE(std::string(e.what()).find(c.sql), std::string::npos);
            EXPECT_EQ(std::string(e.what()).find("secret-password"), std::string::npos);
        }
    }
    EXPECT_EQ(count(), 0);  // the second statement never ran
}

// Statements are kept prepared between calls: a kept one follows the schema, starts without the last
// call's arguments, and a text asked again after many others is still answered right.
TEST_F(DatabaseTest, KeptStatementsFollowTheSchemaAndTheirArguments) {
    db->insert("item", {{"code", "a"}, {"qty", 1.0}});
    const std::string select = "SELECT * FROM item WHERE code = ?";
    ASSERT_EQ(db->rawQuery(select, {"a"}).size(), 1u);
    // SQLite keeps bindings when a statement is reset, so they have to be cleared for this call to
    // fail.
    EXPECT_THROW(db->rawQuery(select, {}), DbException);  // no argument left from the last call
    db->execute("ALTER TABLE item ADD COLUMN note TEXT");
    const auto widened = db->rawQuery(select, {"a"});
    ASSERT_EQ(widened.size(), 1u);
    EXPECT_TRUE(widened[0].contains("note"));
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(db->rawQuery("SELECT " + std::to_string(i) + " AS n")[0].value("n").toInt(), i);
    EXPECT_EQ(db->rawQuery(select, {"a"}).size(), 1u);
    // a kept statement holds no lock: the table can be dropped, and the file taken whole by another
    db->execute("DROP TABLE item");
    EXPECT_THROW(db->rawQuery(select, {"a"}), DbException);
    auto other = Database::open(path());
    // An exclusive lock needs the other connections off the file, so a read left unfinished by
    // `db` would make this throw.
    EXPECT_NO_THROW(other->execute("BEGIN EXCLUSIVE"));
    other->execute("COMMIT");
}

TEST_F(DatabaseTest, TransactionCommitsOrRollsBackAsAWhole) {
    EXPECT_EQ(db->transaction([](Database& txn) { return txn.insert("item", {{"code", "a"}}); }), 1);
    // `b` goes in before the conflict, so a count of 1 afterwards shows that it was undone.
    EXPECT_THROW(db->transaction([](Database& txn) {
        txn.insert("item", {{"code", "b"}});
        txn.insert("item", {{"code", "a"}});  // unique conflict
    }),
                 DbException);
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(db->inTransaction());

    // transactions do not nest
    EXPECT_THROW(db->transaction([](Database& txn) { txn.transaction([](Database&) {}); }), DbException);
    // The inner failure leaves the outer callback as an exception, so the outer transaction must
    // have ended too.
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DatabaseTest, BatchRunsInOneTransaction) {
    auto ok = db->batch();
    ok.insert("item", {{"code", "a"}});
    ok.rawInsert("INSERT INTO item (code) VALUES (?)", {"b"});
    ok.update("item", {{"qty", 1.0}}, "code IN (?, ?)", {"a", "b"});
    ok.remove("item", "code = ?", {"none"});
    // One result per statement in order: the ids 1 and 2, two rows updated, none deleted.
    EXPECT_EQ(ok.commit(), (std::vector<std::int64_t>{1, 2, 2, 0}));

    auto failing = db->batch();
    failing.insert("item", {{"code", "c"}});
    // `a` is taken, so the commit fails here and must take `c` back with it.
    failing.insert("item", {{"code", "a"}});
    EXPECT_THROW(failing.commit(), DbException);
    EXPECT_EQ(count(), 2);

    // inside an open transaction the batch joins it
    db->transaction([](Database& txn) {
        auto inner = txn.batch();
        inner.insert("item", {{"code", "d"}});
        inner.commit();
        // The inner commit must not end the outer transaction, which is still running its
        // callback.
        EXPECT_TRUE(txn.inTransaction());
    });
    EXPECT_EQ(count(), 3);
}

TEST_F(DatabaseTest, ConnectionBelongsToItsThreadAndDiesWithClose) {
    int code = 0;
    // The exception is caught inside the thread, since one leaving it would end the process, and
    // join() comes before `code` is read so that the two threads don't race.
    std::thread other([&] {
        try {
            db->rawQuery("SELECT 1");
        } catch (const DbException& e) {
            code = e.primaryCode();
        }
    });
    other.join();
    EXPECT_EQ(code, SQLITE_MISUSE);

    db->insert("item", {{"code", "kept"}});
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_THROW(db->rawQuery("SELECT 1"), DbException);
    db = Database::open(path());
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, UserVersionAndIdentifiers) {
    EXPECT_EQ(db->userVersion(), 0);
    db->setUserVersion(12);
    EXPECT_EQ(db->userVersion(), 12);
    EXPECT_EQ(quoteIdentifier("order"), "`order`");
    EXPECT_EQ(quoteIdentifier("a`b"), "`a``b`");
    db->execute("CREATE TABLE " + quoteIdentifier("a`b") + " (x)");
    // insert() is given the bare name, so it has to quote the table itself, doubling the backtick.
    EXPECT_EQ(db->insert("a`b", {{"x", 1}}), 1);
}

TEST(DatabaseOpenTest, MissingFolderAndGarbageFileFail) {
    QTemporaryDir dir;
    const std::filesystem::path base(dir.path().toStdString());
    // SQLite creates a missing file but not missing folders.
    EXPECT_THROW(Database::open(base / "no" / "such" / "t.db"), DbException);

    const auto garbage = base / "garbage.db";
    FILE* f = std::fopen(garbage.c_str(), "wb");
    // Long enough for a page but without SQLite's header string, so it is the first read that
    // fails, not the open.
    const std::string text(4096, 'x');
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    auto db = Database::open(garbage);  // SQLite reads lazily
    try {
        db->userVersion();
        ADD_FAILURE() << "garbage read as a database";
    } catch (const DbException& e) {
        EXPECT_TRUE(e.isCorrupt());
    }
}

// The database and the files SQLite makes beside it hold sales, members and tokens: they are the
// owner's alone whatever the umask, and files left open to others by an earlier version are narrowed.
TEST(DatabaseOpenTest, TheDatabaseAndItsCompanionFilesAreTheOwnersOnly) {
    using pavu_test::modeOf;
    // A umask of 0 takes no permission bits away, so the 0600 below can't be owed to the settings
    // of the machine that runs the test.
    pavu_test::ScopedUmask noUmask(0);
    QTemporaryDir dir;
    const std::filesystem::path base(dir.path().toStdString());
    {
        SCOPED_TRACE("a rollback journal, seen while its transaction is open");
        const auto path = base / "journal.db";
        auto db = Database::open(path);
        EXPECT_EQ(modeOf(path), 0600u);
        db->execute("CREATE TABLE t (x)");
        db->transaction([&](Database& txn) {
            txn.execute("INSERT INTO t VALUES (1)");
            // Checked inside the callback, since a rollback journal is normally deleted at commit.
            EXPECT_EQ(modeOf(path.string() + "-journal"), 0600u);
        });
    }
    {
        SCOPED_TRACE("the write-ahead log and its shared memory");
        const auto path = base / "wal.db";
        auto db = Database::open(path);
        db->rawQuery("PRAGMA journal_mode=WAL");
        db->execute("CREATE TABLE t (x)");
        db->execute("INSERT INTO t VALUES (1)");
        // The log and the shared memory normally go away with the last connection, so `db` must
        // still be open here.
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(modeOf(path.string() + "-wal"), 0600u);
        EXPECT_EQ(modeOf(path.string() + "-shm"), 0600u);
    }
    {
        SCOPED_TRACE("files an earlier version left open to others");
        const auto path = base / "old.db";
        // The pointer is dropped at the end of the statement, so this connection is let go before
        // the modes are widened.
        Database::open(path)->execute("CREATE TABLE t (x)");
        const auto open = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                          std::filesystem::perms::group_read | std::filesystem::perms::others_read;
        std::filesystem::permissions(path, open);
        // An empty journal holds nothing to roll back, so SQLite leaves the table as it is and the
        // query at the end still finds it.
        std::ofstream(path.string() + "-journal").close();
        std::filesystem::permissions(path.string() + "-journal", open);
        auto db = Database::open(path);
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(modeOf(path.string() + "-journal"), 0600u);
        EXPECT_EQ(db->rawQuery("SELECT * FROM t").size(), 0u);
    }
}

}  // namespace
}  // namespace zq_database_kit
