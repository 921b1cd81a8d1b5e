/*
 * Runs the upload queue's database against real files. Each flavor maps to its own file name
 * inside one shared folder, a new file gets its table at version 1, and an unfinished row outlives
 * closing and reopening the file. Both tests take the name from fileNameFor, open the database,
 * and then read and write through connection().
 */
#include "data_module/src/db/upload_file_database.h"

#include "data_module/test/db_test_fixture.h"

namespace data_module {
namespace {

using config_module::Flavor;

class UploadFileDatabaseTest : public testing::DbTest {};

TEST_F(UploadFileDatabaseTest, EachFlavorHasItsOwnFile) {
    EXPECT_EQ(UploadFileDatabase::fileNameFor(Flavor::prod), "upload_file.db");
    EXPECT_EQ(UploadFileDatabase::fileNameFor(Flavor::uat), "upload_file_uat.db");
    EXPECT_EQ(UploadFileDatabase::fileNameFor(Flavor::dev), "upload_file_dev.db");

    UploadFileDatabase dev(UploadFileDatabase::fileNameFor(Flavor::dev));
    UploadFileDatabase prod(UploadFileDatabase::fileNameFor(Flavor::prod));
    dev.open();
    prod.open();
    // The row goes into the dev file alone, so the empty query on prod proves that the two names
    // do not end in one file.
    dev.connection()->insert("upload_file", {{"path", "a.png"}, {"type", 1}, {"ext", "png"}});
    EXPECT_TRUE(prod.connection()->rawQuery("SELECT * FROM upload_file").empty());
    EXPECT_EQ(dev.databasePath().parent_path(), prod.databasePath().parent_path());
}

TEST_F(UploadFileDatabaseTest, NewFileHasTheTableAndPendingRowsSurviveAReopen) {
    const auto name = UploadFileDatabase::fileNameFor(Flavor::prod);
    {
        UploadFileDatabase db(name);
        db.open();
        EXPECT_EQ(storedVersion(db.databasePath()), 1);
        EXPECT_EQ(shellSchema(db.databasePath()), expectedSchema(db, {}));
        auto& conn = *db.connection();
        EXPECT_THROW(conn.insert("upload_file", {{"type", 1}}),
                     zq_database_kit::DbException);  // path is required
        conn.insert("upload_file", {{"path", "head.jpg"}, {"type", 2}, {"ext", "jpg"}});
        db.close();
    }
    UploadFileDatabase again(name);
    again.open();
    // The insert never wrote done_flag, so the column is still NULL, and that is how a row counts
    // as pending.
    const auto pending = again.connection()->rawQuery("SELECT * FROM upload_file WHERE done_flag IS NULL");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].value("path").toText(), "head.jpg");
    EXPECT_TRUE(reporter->errors.empty());
}

}  // namespace
}  // namespace data_module
