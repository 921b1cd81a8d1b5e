/*
 * Checks that the guarded runners turn a thrown error into an empty optional, false or a left
 * value, and hand one report to the registered reporter. The fixture opens a fresh database file
 * with one UNIQUE column, so inserting the same number twice is the usual way to provoke a
 * failure. Reporters are found through a shared registry, which is why each test installs its own
 * recorder and takes it out again. Checking a report also clears the recorder, so several failures
 * can be examined in turn.
 */
#include "zq_database_kit/src/database/db_runner.h"

#include <gtest/gtest.h>

#include "zq_database_kit/test/kit_fixture.h"

namespace zq_database_kit {
namespace {

using testing::RecordingReporter;

class UnboundTable : public DbTable {
public:
    std::string_view name() const override { return "t"; }
    std::string_view createSql() const override {
        return "CREATE TABLE IF NOT EXISTS `t` (`x` INTEGER UNIQUE)";
    }
};

class DbRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = Database::open(testing::tempPath(dir) / "r.db");
        db->execute("CREATE TABLE t (x INTEGER UNIQUE)");
        reporter = testing::installRecordingReporter();
    }
    void TearDown() override { testing::removeReporter(); }
    std::size_t rows() { return db->rawQuery("SELECT * FROM t").size(); }

    void expectOneReport(const std::string& fragment) {
        // This return leaves only the helper, but it comes before errors[0] is read on an empty
        // list.
        ASSERT_EQ(reporter->errors.size(), 1u);
        EXPECT_EQ(reporter->errors[0].message, "数据库Sql发生异常");
        EXPECT_TRUE(reporter->errors[0].upload);
        EXPECT_NE(reporter->errors[0].error.find(fragment), std::string::npos) << reporter->errors[0].error;
        reporter->errors.clear();
    }

    // Members go in reverse order, so the fixture lets go of db before the folder is deleted.
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    std::shared_ptr<RecordingReporter> reporter;
};

TEST_F(DbRunnerTest, RunDbSafelyAnswersTheResultOrNullWithOneReport) {
    EXPECT_EQ(runDbSafely([&] { return db->insert("t", {{"x", 1}}); }), std::optional<std::int64_t>(1));
    EXPECT_TRUE(reporter->errors.empty());

    EXPECT_EQ(runDbSafely([&] { return db->insert("t", {{"x", 1}}); }), std::nullopt);
    expectOneReport("UNIQUE constraint failed");

    // an action without a result answers whether it ran through
    EXPECT_TRUE(runDbSafely([&] { db->execute("DELETE FROM t WHERE x = ?", {5}); }));
    // A missing table gives false, while the DELETE above matched no row and still counted as
    // true.
    EXPECT_FALSE(runDbSafely([&] { db->execute("DELETE FROM nowhere"); }));
    expectOneReport("DELETE FROM nowhere");

    // an action answering "maybe" keeps its own null
    auto lookup = [&](int x) -> std::optional<std::int64_t> {
        auto found = db->rawQuery("SELECT x FROM t WHERE x = ?", {x});
        if (found.empty()) return std::nullopt;
        return found[0].value("x").toInt();
    };
    EXPECT_EQ(runDbSafely([&] { return lookup(1); }), std::optional<std::int64_t>(1));
    // A missing row and a failed action give the same empty optional; only the report tells them
    // apart, hence the check that none was made.
    EXPECT_EQ(runDbSafely([&] { return lookup(9); }), std::nullopt);
    EXPECT_TRUE(reporter->errors.empty());
}

TEST_F(DbRunnerTest, RunInTransactionSafelyRollsBackEverything) {
    const auto ok = runInTransactionSafely(
        [](Database& txn) {
            txn.insert("t", {{"x", 1}});
            return txn.insert("t", {{"x", 2}});
        },
        *db);
    EXPECT_EQ(ok, std::optional<std::int64_t>(2));

    const auto failed = runInTransactionSafely(
        [](Database& txn) {
            txn.insert("t", {{"x", 3}});
            // The duplicate 1 fails after 3 has gone in. The count of two rows below, 1 and 2,
            // shows that 3 was rolled back with it.
            txn.insert("t", {{"x", 1}});
            return true;
        },
        *db);
    EXPECT_EQ(failed, std::nullopt);
    expectOneReport("UNIQUE");
    EXPECT_EQ(rows(), 2u);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DbRunnerTest, ATableWithoutConnectionFailsLikeAStatement) {
    UnboundTable table;
    // database() is called inside the lambda so that an error about the missing connection is
    // raised where the runner can catch it.
    EXPECT_EQ(runDbSafely([&] { return table.database().insert("t", {{"x", 1}}); }), std::nullopt);
    expectOneReport("not open");
    EXPECT_EQ(runInTransactionSafely(
                  [](Database& txn) {
                      return txn.insert("t", {{"x", 1}});
                  },
                  table),
              std::nullopt);
    expectOneReport("not open");

    table.setDatabase(db);
    // Success here also shows that the failed attempts stored nothing, since a leftover 1 would
    // break the UNIQUE rule.
    EXPECT_EQ(runInTransactionSafely(
                  [](Database& txn) {
                      return txn.insert("t", {{"x", 1}});
                  },
                  table),
              std::optional<std::int64_t>(1));
}

TEST_F(DbRunnerTest, RunDbEitherAnswersADatabaseError) {
    auto right = runDbEither([&] { return db->insert("t", {{"x", 1}}); });
    ASSERT_TRUE(right.isRight());
    EXPECT_EQ(right.right(), 1);

    auto left = runDbEither([&] { return db->insert("t", {{"x", 1}}); });
    ASSERT_TRUE(left.isLeft());
    // The left value equals a default DatabaseError; the detail is found in the report.
    EXPECT_EQ(left.left(), DatabaseError{});
    expectOneReport("UNIQUE");

    // anything thrown counts, not only SQL errors
    auto thrown = runDbEither([]() -> int { throw std::runtime_error("boom"); });
    EXPECT_TRUE(thrown.isLeft());
    expectOneReport("boom");
}

TEST_F(DbRunnerTest, WithoutAReporterFailuresStaySilent) {
    testing::removeReporter();
    EXPECT_EQ(runDbSafely([&] { return db->rawQuery("SELECT * FROM nowhere").size(); }), std::nullopt);
    EXPECT_TRUE(runDbEither([&] { return db->rawQuery("SELECT * FROM nowhere").size(); }).isLeft());
    // The fixture still owns the recorder after its removal from the registry, so its list can be
    // read.
    EXPECT_TRUE(reporter->errors.empty());
    reporter = testing::installRecordingReporter();
}

}  // namespace
}  // namespace zq_database_kit
