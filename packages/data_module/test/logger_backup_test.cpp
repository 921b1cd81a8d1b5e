// The log backup requests on the real sync thread: the task records in a real user database and
// the archive of real log and database files.
#include "file_archive_test_support.h"
#include "sync_handlers_fixture.h"

#include "data_module/src/db/table/app/backup_logger_entity.h"
#include "data_module/src/sync_worker/backup_logger_helper.h"

#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <functional>
#include <set>

namespace data_module::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets a small source tree below root(), with logs, a store database and its journal,
// and a target below the backup folder. Tests send a compression request and then look at the
// archive, the files on disk and the collected log lines.
class LoggerBackupTest : public SyncHandlersTest {
public:
    void SetUp() override {
        // Runs first because the paths used below are built on root(); TearDown goes the opposite
        // way and removes the backup before the base fixture.
        SyncHandlersTest::SetUp();
        // A new id for each test gives it its own staging folder and archive, so leftovers of an
        // earlier run can't pass for its output.
        uploadId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        writeArchiveTestFile(logs() / "log", "base log");
        writeArchiveTestFile(logs() / "log.2024-03-05", "dated log");
        // This file, the log in the sub-folder and the journal are decoys: none of them may turn
        // up in the archive.
        writeArchiveTestFile(logs() / "other.txt", "not a log");
        writeArchiveTestFile(logs() / "logs-old" / "log.2024-01-01", "in a sub-folder");
        writeArchiveTestFile(storeDb(), "store database");
        writeArchiveTestFile(storeDb().string() + "-journal", "journal");
    }
    void TearDown() override {
        fs::remove_all(staging());
        fs::remove(archive());
        SyncHandlersTest::TearDown();
    }

    // The staging folder is below the application's data folder, as the sender builds it.
    fs::path staging() const {
        return BackupLoggerHelper::backupFolderOf(config_module::Flavor::dev) / uploadId;
    }
    // The suffix is added to the text of the path, so the archive lies beside the staging folder
    // and not inside it. Requests with any other pairing are refused, as the bad-target cases
    // show.
    fs::path archive() const { return staging().string() + ".zip"; }
    fs::path logs() const { return root() / "logs"; }
    fs::path storeDb() const { return root() / "database_dev" / "12" / "store_311.db"; }

    // A valid request that tests alter one or two fields at a time. SetUp writes no file at the
    // enterprise database path, and the archives expected below have no entry for it.
    LoggerCompressionMessage compression() const {
        LoggerCompressionMessage m;
        m.logPath = logs().string();
        m.storeDbPath = storeDb().string();
        m.enterpriseDbPath = (root() / "database_dev" / "12" / "enterprise_12.db").string();
        m.dst = staging().string();
        m.zipPath = archive().string();
        return m;
    }
    std::optional<bool> compress(LoggerCompressionMessage m) { return ok<bool>(std::move(m)); }

    // Gives the entries by name, so comparisons don't depend on their order in the archive, and
    // checks along the way that each entry is deflated.
    std::map<std::string, std::string> archived() const {
        std::map<std::string, std::string> contents;
        for (const auto& [name, entry] : readArchiveTestZip(archive())) {
            EXPECT_EQ(entry.method, Z_DEFLATED) << name;
            contents[name] = entry.content;
        }
        return contents;
    }

    std::string uploadId;
};

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(LoggerBackupTest, TheArchiveHoldsTheLogFilesAndTheStoreDatabaseOnly) {
    // Created before the request, so that the lines logged while it runs are collected.
    FileWorkLines lines;
    EXPECT_EQ(compress(compression()), true);
    EXPECT_EQ(archived(),
              (std::map<std::string, std::string>{
                  {"log", "base log"}, {"log.2024-03-05", "dated log"}, {"store_311.db", "store database"}}));
    // The answer and the log lines need not arrive together, so one more trip through the worker
    // is made before the lines are read.
    syncRoundTrip(worker);
    const std::string dst = staging().string();
    EXPECT_TRUE(hasLine(lines.info, "开始复制和压缩文件: dst=" + dst + ", zipPath=" + archive().string()));
    EXPECT_TRUE(hasLine(lines.info, "创建目标目录: " + dst));
    EXPECT_TRUE(hasLine(
        lines.info, "复制日志文件: " + (logs() / "log").string() + " -> " + (staging() / "log").string()));
    EXPECT_TRUE(hasLine(lines.info, "日志文件复制完成，共复制 2 个文件"));
    EXPECT_TRUE(hasLine(lines.info, "复制数据库文件: " + storeDb().string() + " -> " +
                                        (staging() / "store_311.db").string()));
    EXPECT_TRUE(hasLine(lines.info, "开始压缩: " + dst + " -> " + archive().string()));
    EXPECT_TRUE(hasLine(lines.info, "压缩完成: " + archive().string() +
                                        ", 大小: " + std::to_string(fs::file_size(archive())) + " bytes"));
    EXPECT_TRUE(lines.errors.empty());
}

TEST_F(LoggerBackupTest, AnExistingArchiveAndStagingFolderAreReplaced) {
    // Plain text, not a zip, so adding to the old file would not give a readable archive; it has
    // to be replaced.
    writeArchiveTestFile(archive(), "an older archive");
    // Stale files are planted at the top and in a sub-folder. If the folder were kept, they would
    // be packed along with the new copies and the count would exceed the three expected: two logs
    // and the database.
    writeArchiveTestFile(staging() / "stale.log", "stale");
    writeArchiveTestFile(staging() / "deeper" / "stale.db", "stale");
    FileWorkLines lines;
    EXPECT_EQ(compress(compression()), true);
    const auto contents = archived();
    EXPECT_EQ(contents.size(), 3u);
    EXPECT_FALSE(contents.contains("stale.log"));
    EXPECT_FALSE(contents.contains("deeper/stale.db"));
    syncRoundTrip(worker);
    EXPECT_TRUE(hasLine(lines.info, "删除已存在的目标目录: " + staging().string()));
    EXPECT_TRUE(hasLine(lines.info, "创建日志目标目录: " + staging().string()));
    EXPECT_TRUE(hasLine(lines.info, "删除已存在的zip文件: " + archive().string()));
}

TEST_F(LoggerBackupTest, MissingSourcesLeaveThemOutAndAnEmptyStagingFolderFails) {
    enum class Gone { logs, database, both };
    const struct {
        const char* name;
        Gone gone;
        std::optional<bool> answer;
        std::set<std::string> entries;
        const char* line;
    } cases[] = {
        {"no log folder", Gone::logs, true, {"store_311.db"}, "日志目录不存在: "},
        {"no database file", Gone::database, true, {"log", "log.2024-03-05"}, "数据库文件不存在: "},
        {"neither", Gone::both, false, {}, "日志目录不存在: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's archive, so that one found afterwards was made by this case.
        fs::remove(archive());
        auto m = compression();
        // Each condition names the one case in which its source stays. With "both", the two
        // conditions hold and both paths point to nothing.
        if (c.gone != Gone::database) m.logPath = (root() / "no-logs").string();
        if (c.gone != Gone::logs) m.storeDbPath = (root() / "no.db").string();
        FileWorkLines lines;
        EXPECT_EQ(compress(m), c.answer);
        std::set<std::string> names;
        for (const auto& [name, entry] : readArchiveTestZip(archive())) names.insert(name);
        EXPECT_EQ(names, c.entries);
        // The comparison with the optional is true only when it holds true, so the failed request
        // must leave no archive at all, not even an empty one.
        EXPECT_EQ(fs::exists(archive()), c.answer == true);
        syncRoundTrip(worker);
        // Only the start of the line is compared, since the missing path follows it.
        EXPECT_TRUE(std::any_of(lines.info.begin(), lines.info.end(),
                                [&](const std::string& l) { return l.starts_with(c.line); }));
        if (c.answer == true) {
            EXPECT_TRUE(lines.errors.empty());
        } else {
            // Stops the test here if the count is wrong, because the checks below read the first
            // element.
            ASSERT_EQ(lines.errors.size(), 1u);
            EXPECT_EQ(lines.errors[0].message, "复制备份日志数据库失败");
            EXPECT_EQ(lines.errors[0].error, "源目录为空: " + staging().string());
            EXPECT_TRUE(lines.errors[0].upload);
        }
    }
}

TEST_F(LoggerBackupTest, BadTargetsAnswerFalseAndTouchNothing) {
    const fs::path backupFolder = BackupLoggerHelper::backupFolderOf(config_module::Flavor::dev);
    const fs::path victim = root() / "victim";
    writeArchiveTestFile(victim / "keep.db", "keep");
    writeArchiveTestFile(staging() / "keep.log", "keep");
    // This is the same folder as staging() / "b", and the loop reads the file back by that path.
    writeArchiveTestFile(backupFolder / uploadId / "b" / "keep.log", "keep");
    writeArchiveTestFile(archive(), "kept archive");
    const std::string dst = staging().string();
    // A target must be a direct child of the backup folder, written plainly. "../.." climbs out of
    // it, "." names the folder itself with all its uploads, and an id with a separator lies one
    // level too deep. A trailing separator is refused as well; its archive name would be ".zip"
    // inside the staging folder. In the last case the folder is right but the archive isn't the
    // folder's path plus ".zip".
    const struct {
        const char* name;
        std::string dst;
        std::string zipPath;
        std::string line;
    } cases[] = {
        {"empty dst", "", archive().string(), "copyAndCompressionFile: dst 参数为空"},
        {"empty zipPath", dst, "", "copyAndCompressionFile: zipPath 参数为空"},
        {"outside the backup folder", victim.string(), victim.string() + ".zip",
         "copyAndCompressionFile: dst 不在备份目录内: " + victim.string()},
        {"upload id ../..", (backupFolder / "../..").string(), (backupFolder / "../..").string() + ".zip",
         "copyAndCompressionFile: dst 不在备份目录内: " + (backupFolder / "../..").string()},
        {"upload id with a separator", (backupFolder / uploadId / "b").string(),
         (backupFolder / uploadId / "b").string() + ".zip",
         "copyAndCompressionFile: dst 不在备份目录内: " + (backupFolder / uploadId / "b").string()},
        {"upload id .", (backupFolder / ".").string(), (backupFolder / ".").string() + ".zip",
         "copyAndCompressionFile: dst 不在备份目录内: " + (backupFolder / ".").string()},
        {"trailing separator", dst + "/", dst + "/.zip",
         "copyAndCompressionFile: dst 不在备份目录内: " + dst + "/"},
        {"archive elsewhere", dst, victim.string() + ".zip",
         "copyAndCompressionFile: zipPath 与 dst 不符: " + victim.string() + ".zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = compression();
        m.dst = c.dst;
        m.zipPath = c.zipPath;
        FileWorkLines lines;
        EXPECT_EQ(compress(m), false);
        syncRoundTrip(worker);
        // The whole list is compared, so the refusal is the only line. The start line of a normal
        // run is missing, which shows that the request ended before the copying began.
        EXPECT_EQ(lines.info, std::vector<std::string>{c.line});
        EXPECT_TRUE(lines.errors.empty());
        // The planted files are checked after each case, so a deletion is reported under the case
        // that caused it.
        EXPECT_EQ(readArchiveTestFile(victim / "keep.db"), "keep");
        EXPECT_EQ(readArchiveTestFile(staging() / "keep.log"), "keep");
        EXPECT_EQ(readArchiveTestFile(staging() / "b" / "keep.log"), "keep");
        EXPECT_EQ(readArchiveTestFile(archive()), "kept archive");
        EXPECT_FALSE(fs::exists(victim.string() + ".zip"));
    }
}

TEST_F(LoggerBackupTest, TaskRecordsMoveFromWaitingToUploaded) {
    openAppDatabase();
    LoggerDataMessage data;
    data.uploadId = "up-1";
    data.storeId = 311;
    data.enterpriseId = 12;
    CheckLoggerUploadedMessage check;
    check.uploadId = "up-1";
    UpdateLoggerStateMessage update;
    update.uploadId = "up-1";
    update.state = 1;

    FileWorkLines lines;
    // A record starts with state 0, waiting, so the check answers false until the update sets it
    // to 1. After that no record is left waiting and the query for one comes back empty.
    EXPECT_EQ(ok<bool>(data), true);
    EXPECT_EQ(ok<bool>(check), false);
    EXPECT_EQ(ok<bool>(update), true);
    EXPECT_EQ(ok<bool>(check), true);
    const auto pendingNone = ok<BackupLoggerEntity>(QueryUnUploadLoggerMessage{});
    EXPECT_FALSE(pendingNone);

    // the same upload id again: the row is replaced and waits again
    data.storeId = 312;
    EXPECT_EQ(ok<bool>(data), true);
    EXPECT_EQ(ok<bool>(check), false);
    const auto rows = appFile()->rawQuery("SELECT upload_id, state, store_id FROM backup_data_table");
    // One row, not two: sending the id again must not add a second record. State 0 and store 312
    // show that the old state and the old store are both gone.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("state").toInt(), 0);
    EXPECT_EQ(rows[0].value("store_id").toInt(), 312);
    const auto pending = ok<BackupLoggerEntity>(QueryUnUploadLoggerMessage{});
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->storeId, 312);

    // An update for an id without a record is answered with false and logs its own failure line;
    // it is not reported as an error.
    UpdateLoggerStateMessage unknown;
    unknown.uploadId = "nope";
    unknown.state = 1;
    EXPECT_EQ(ok<bool>(unknown), false);
    syncRoundTrip(worker);
    EXPECT_TRUE(hasLine(lines.info, "创建备份任务记录: up-1, id: 1"));
    EXPECT_TRUE(hasLine(lines.info, "查询备份任务状态: up-1, 已上传: false"));
    EXPECT_TRUE(hasLine(lines.info, "查询备份任务状态: up-1, 已上传: true"));
    EXPECT_TRUE(hasLine(lines.info, "更新备份任务状态成功: up-1, state: 1"));
    EXPECT_TRUE(hasLine(lines.info, "更新备份任务状态失败: nope, state: 1"));
    ok<JsonValue>(CloseDbMessage{});
}

// openAppDatabase() isn't called here. The requests still come back as normal answers holding
// false, so a caller gets no error but a line in the log.
TEST_F(LoggerBackupTest, WithoutTheUserDatabaseEachRecordRequestAnswersFalse) {
    const struct {
        const char* line;
        // Wrapping the call lets one table hold requests of different message types.
        std::function<std::optional<bool>()> send;
    } cases[] = {
        {"AppDatabase 未初始化，无法查询备份任务状态",
         [&] { return ok<bool>(CheckLoggerUploadedMessage{}); }},
        {"AppDatabase 未初始化，无法处理备份任务", [&] { return ok<bool>(LoggerDataMessage{}); }},
        {"AppDatabase 未初始化，无法更新备份任务状态", [&] { return ok<bool>(UpdateLoggerStateMessage{}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        FileWorkLines lines;
        EXPECT_EQ(c.send(), false);
        // Waits for the first line and then makes a round trip, so that a second, unexpected line
        // would have arrived too and would fail the exact comparison.
        ASSERT_TRUE(waitUntil([&] { return !lines.info.empty(); }));
        syncRoundTrip(worker);
        EXPECT_EQ(lines.info, std::vector<std::string>{c.line});
    }
}

// Uses lstat, which reports on a link itself and not on its target. A path that can't be read
// gives 0, which matches none of the expected modes. The mask keeps the permission bits and drops
// the file type: a regular file with mode 0100600 gives 0600.
unsigned backupTestMode(const fs::path& path) {
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0) return 0;
    return seen.st_mode & 07777;
}

TEST_F(LoggerBackupTest, TheBackupIsPrivateAndKeepsNoDatabaseCopy) {
    EXPECT_EQ(compress(compression()), true);
    EXPECT_EQ(backupTestMode(staging().parent_path()), 0700u);
    EXPECT_EQ(backupTestMode(staging()), 0700u);
    EXPECT_EQ(backupTestMode(archive()), 0600u);
    EXPECT_EQ(backupTestMode(staging() / "log"), 0600u);
    EXPECT_EQ(backupTestMode(staging() / "log.2024-03-05"), 0600u);
    // The database copy leaves the staging folder once it is packed, while the log copies stay;
    // the archive still has its content.
    EXPECT_FALSE(fs::exists(staging() / "store_311.db"));
    EXPECT_EQ(archived().at("store_311.db"), "store database");
}

// What another account or a broken link could have left where the backup goes.
TEST_F(LoggerBackupTest, NoLinkOrForeignFolderLeadsTheBackupOutOfItsFolder) {
    const fs::path backupFolder = staging().parent_path();
    const fs::path outside = root() / "outside";
    const bool asRoot = ::geteuid() == 0;  // only then can a folder belong to another account
    // Each case plants something on disk, sends the request, compares the answer and then verifies
    // what is left. The planting has to happen inside the loop, because every case begins by
    // clearing what the one before it left.
    const struct {
        const char* name;
        std::function<void()> plant;
        std::function<std::string()> dst;  // none: the upload's own staging folder
        std::optional<bool> answer;
        std::function<void()> verify;
    } cases[] = {
        {"a folder of another account, open to all",
         [&] {
             fs::create_directories(backupFolder);
             fs::permissions(backupFolder, fs::perms::all);
             if (asRoot) {
                 // Changing the owner needs root, so without root only the open permissions are
                 // tested. A failed assertion here leaves just this lambda, and the case goes on.
                 ASSERT_EQ(::chown(backupFolder.c_str(), 65534, 65534), 0);
             }
         },
         nullptr, asRoot ? std::optional<bool>(false) : std::optional<bool>(true),
         [&] {
             // For root the folder now has a foreign owner, and the request must be refused
             // without creating anything in it.
             if (asRoot) {
                 EXPECT_FALSE(fs::exists(staging()));
                 EXPECT_FALSE(fs::exists(archive()));
             } else {  // a folder of our own is closed before use
                 EXPECT_EQ(backupTestMode(backupFolder), 0700u);
             }
         }},
        {"the backup folder is a link",
         [&] {
             // The link leads to an existing empty folder. Following it would put the copies
             // there, so that folder must still be empty afterwards.
             fs::create_directories(outside);
             fs::create_directories(backupFolder.parent_path());
             fs::create_directory_symlink(outside, backupFolder);
         },
         nullptr, false, [&] { EXPECT_TRUE(fs::is_empty(outside)); }},
        {"a/../victim where a is a link",
         [&] {
             fs::create_directories(outside / "deep");
             writeArchiveTestFile(outside / "victim" / "keep.db", "keep");
             fs::create_directories(backupFolder);
             // The text of the path reads like a child of the backup folder, but the system
             // follows "a" to outside/deep first and then goes up to outside, so it ends at
             // outside/victim. Shortening "a/.." as text would hide this.
             fs::create_directory_symlink(outside / "deep", backupFolder / "a");
         },
         [&] { return (backupFolder / "a" / ".." / "victim").string(); }, false,
         [&] {
             EXPECT_EQ(readArchiveTestFile(outside / "victim" / "keep.db"), "keep");
             EXPECT_FALSE(fs::exists(outside / "victim.zip"));
         }},
        {"the staging folder and the archive are links",
         [&] {
             writeArchiveTestFile(outside / "kept" / "keep.db", "keep");
             writeArchiveTestFile(outside / "kept.zip", "kept archive");
             fs::create_directories(backupFolder);
             // Both links sit where the backup itself goes. They must be replaced by a real folder
             // and a real file, so the request succeeds while the targets of the links keep their
             // content.
             fs::create_directory_symlink(outside / "kept", staging());
             fs::create_symlink(outside / "kept.zip", archive());
         },
         nullptr, true,
         [&] {
             EXPECT_EQ(readArchiveTestFile(outside / "kept" / "keep.db"), "keep");
             EXPECT_EQ(readArchiveTestFile(outside / "kept.zip"), "kept archive");
             EXPECT_FALSE(fs::is_symlink(staging()));
             EXPECT_FALSE(fs::is_symlink(archive()));
             EXPECT_EQ(archived().size(), 3u);
         }},
        {"a link named log* in the logs folder",
         [&] {
             writeArchiveTestFile(outside / "secret.txt", "secret");
             // The name fits the log files that are copied, yet the link must be left out. The
             // archive has the usual three entries and nothing from the target.
             fs::create_symlink(outside / "secret.txt", logs() / "log.secret");
         },
         nullptr, true,
         [&] {
             EXPECT_EQ(archived(), (std::map<std::string, std::string>{{"log", "base log"},
                                                                       {"log.2024-03-05", "dated log"},
                                                                       {"store_311.db", "store database"}}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Clears the state in which the earlier cases may have left the disk: a link in place of
        // the folder, the folder itself, the link targets and the extra log link. The overloads
        // with an error code don't throw when something is missing.
        if (fs::is_symlink(backupFolder, ec)) fs::remove(backupFolder, ec);
        fs::remove_all(backupFolder, ec);
        fs::remove_all(outside, ec);
        fs::remove(logs() / "log.secret", ec);
        c.plant();
        auto m = compression();
        // An empty function means the upload's own staging folder, which the request already
        // names. Otherwise the archive path has to follow the new target, or the request would be
        // refused for the mismatch instead.
        if (c.dst) {
            m.dst = c.dst();
            m.zipPath = m.dst + ".zip";
        }
        EXPECT_EQ(compress(m), c.answer);
        c.verify();
    }
    std::error_code ec;
    // Other tests use the same backup folder, so a link must not stay in its place after the last
    // case.
    if (fs::is_symlink(backupFolder, ec)) fs::remove(backupFolder, ec);
}

}  // namespace
}  // namespace data_module::testing
