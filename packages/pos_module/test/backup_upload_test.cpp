// The device-log upload end to end: the manager, the real sync thread over an app database file,
// real log files and a real store database, and the devserver's device-log stand-in joining the
// chunks it receives.
#include "pos_module/src/manager/backup_logger_manager.h"

#include "pos_module/src/manager/offline_package/local_package_info.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/backup_logger_helper.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/device_log_stand_in.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"
#include "zq_logger_kit/src/abs_logger.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>

namespace pos_module {
namespace {

namespace fs = std::filesystem;
using core_module::DI;
using core_module::timer_keys::checkUploadDeviceLog;
using pavu_test::await;
using pavu_test::spinUntil;

constexpr int64_t kBackupStoreId = 311;
constexpr int64_t kBackupEnterpriseId = 12;
constexpr const char* kBackupChunkPath = "/api/user/heartbeat/uploadPosDeviceLogChunk";
constexpr const char* kBackupStatusPath = "/api/user/heartbeat/checkPosDeviceLogChunks";
constexpr const char* kBackupCheckPath = "/api/user/heartbeat/checkPosDeviceLog";

// Every line the code logs, by level.
class BackupLines : public zq_logger_kit::AbsLogger {
public:
    void debug(const QString& m, const zq_logger_kit::LogAttributes&) override {
        debugs.push_back(m.toStdString());
    }
    void info(const QString& m, const zq_logger_kit::LogAttributes&) override {
        infos.push_back(m.toStdString());
    }
    void warn(const QString&, const zq_logger_kit::LogAttributes&) override {}
    void error(const QString&, const zq_logger_kit::LogAttributes&) override {}
    void recordError(const zq_logger_kit::RecordedError&, const zq_logger_kit::LogAttributes&, const QString&,
                     const std::optional<QString>&) override {}
    int infoCount(const std::string& line) const { return int(std::count(infos.begin(), infos.end(), line)); }
    int debugCount(const std::string& line) const {
        return int(std::count(debugs.begin(), debugs.end(), line));
    }
    std::vector<std::string> debugs;
    std::vector<std::string> infos;
};

// Periodic timers that tick only when the test says so; an immediate run shows as its log line.
struct BackupTicks {
    struct Timer : core_module::PeriodicTimer {
        explicit Timer(BackupTicks* owner) : owner(owner) {}
        ~Timer() override { owner->tick = nullptr; }
        BackupTicks* owner;
    };
    core_module::PeriodicTimerFactory factory() {
        return [this](std::chrono::milliseconds interval, std::function<void()> next) {
            lastInterval = interval;
            ++started;
            tick = std::move(next);
            return std::make_unique<Timer>(this);
        };
    }
    std::function<void()> tick;
    std::chrono::milliseconds lastInterval{0};
    int started = 0;
};

std::string backupRandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = char(random() & 0xff);
    return bytes;
}

void backupWrite(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string backupRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned backupMode(const fs::path& path) {
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0) return 0;
    return seen.st_mode & 07777;
}

// What the unzip program reads from an archive: the entry names, and one entry's bytes.
std::vector<std::string> backupZipNames(const fs::path& zip) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), QString::fromStdString(zip.string())});
    if (!unzip.waitForFinished(20000) || unzip.exitCode() != 0) return {};
    std::vector<std::string> names;
    for (const auto& line : QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names.push_back(line.toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

std::string backupZipEntry(const fs::path& zip, const std::string& name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), QString::fromStdString(zip.string()), QString::fromStdString(name)});
    if (!unzip.waitForFinished(20000) || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput().toStdString();
}

class BackupUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        data_module::initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        server.deviceLogs().setEnterprise(kBackupEnterpriseId, 1870);
        server.deviceLogs().setArchiveFolder(root() / "server");
        fs::create_directories(root() / "server");
        await(worker.start());
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
        DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        DI::registerSingleton<zq_logger_kit::AppLogger>(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{lines}));
        writeLogsAndStoreDatabase();
        manager.startCheckTimer();  // as the open dashboard has it: registered, waiting
    }
    void TearDown() override {
        server.releaseHeld();
        spinUntil([&] { return manager.uploadsInProgress().empty(); });
        manager.stopCheckTimer();
        DI::unregister<zq_logger_kit::AppLogger>();
        DI::unregister<zq_http_kit::ApiService>();
        DI::unregister<data_module::AbsSyncWorker>();
        server.stop();
        worker.stop();
        if (savedDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome);
    }

    template <class M>
    void tell(M message) {
        auto answer = await(worker.sendMessage<data_module::JsonValue>(std::move(message)));
        ASSERT_TRUE(answer.isRight()) << M::kName << ": " << answer.left().message;
    }
    bool uploaded(const std::string& uploadId) {
        data_module::CheckLoggerUploadedMessage question;
        question.uploadId = uploadId;
        const auto answer = await(worker.sendMessage<bool>(std::move(question)));
        return answer.isRight() && answer.right() == true;
    }
    void record(const std::string& uploadId) {
        data_module::LoggerDataMessage message;
        message.uploadId = uploadId;
        message.storeId = kBackupStoreId;
        message.enterpriseId = kBackupEnterpriseId;
        tell(std::move(message));
    }
    void markUploaded(const std::string& uploadId) {
        record(uploadId);
        data_module::UpdateLoggerStateMessage message;
        message.uploadId = uploadId;
        message.state = 1;
        tell(std::move(message));
    }

    fs::path root() const { return fs::path(dir.path().toStdString()); }
    fs::path logs() const { return root() / "logs"; }
    static fs::path dataFolder() {
        return fs::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    }
    static fs::path storeDb() {
        return dataFolder() / "database_dev" / std::to_string(kBackupEnterpriseId) /
               ("store_" + std::to_string(kBackupStoreId) + ".db");
    }
    // The offline package's rule, applied to this test's data folder: the download service
    // behind the default keeps the first data folder the program saw (another test's, in a
    // whole-program run).
    static BackupDatabasePaths offlinePackagePaths(int64_t enterpriseId, int64_t storeId) {
        const auto folder = offlineEnterpriseFolder(
            {.applicationSupport = QString::fromStdString(dataFolder().string())}, enterpriseId);
        return {(folder / ("store_" + std::to_string(storeId) + ".db")).string(),
                (folder / ("enterprise_" + std::to_string(enterpriseId) + ".db")).string()};
    }
    static fs::path backupFolder() {
        return data_module::BackupLoggerHelper::backupFolderOf(config_module::Flavor::dev);
    }
    static fs::path archiveOf(const std::string& id) { return backupFolder() / (id + ".zip"); }
    static fs::path stagingOf(const std::string& id) { return backupFolder() / id; }

    // Two days of logs, a file that is no log, and a store database of random rows large enough
    // for an archive of three chunks.
    void writeLogsAndStoreDatabase() {
        backupWrite(logs() / "log_2026-12-16", "day one\n");
        backupWrite(logs() / "log_2026-12-17", "day two\n");
        backupWrite(logs() / "notes.txt", "not a log");
        fs::create_directories(storeDb().parent_path());
        auto db = zq_database_kit::Database::open(storeDb());
        db->execute("CREATE TABLE blobs(id INTEGER PRIMARY KEY, data BLOB)");
        db->execute("INSERT INTO blobs(data) VALUES (randomblob(1300000)), (randomblob(1300000))");
    }
    int requestsTo(const std::string& path) const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }
    std::vector<std::size_t> chunkSizes() const {
        std::vector<std::size_t> sizes;
        for (const auto& request : server.requests())
            if (request.path == kBackupChunkPath)
                for (const auto& part : request.parts)
                    if (part.name == "file") sizes.push_back(part.content.size());
        return sizes;
    }
    // A finished task: nothing in progress, and the timer asks again.
    bool finished() { return manager.uploadsInProgress().empty() && timers.isRunning(checkUploadDeviceLog); }

    QTemporaryDir dir;
    QByteArray savedDataHome;
    devserver::DevServer server;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    std::shared_ptr<BackupLines> lines = std::make_shared<BackupLines>();
    BackupTicks ticks;
    core_module::TimerService timers{ticks.factory()};
    std::vector<std::chrono::milliseconds> waits;
    BackupLoggerManager manager{{.timers = &timers,
                                 .checkInterval = std::chrono::milliseconds(250),
                                 .retryWait = [this](std::chrono::milliseconds wait) -> QCoro::Task<> {
                                     waits.push_back(wait);
                                     co_return;
                                 },
                                 .logFolder = [this] { return logs().string(); },
                                 .databasePaths = &offlinePackagePaths}};
};

TEST_F(BackupUploadTest, TheServersRequestIsPackedSentInChunksJoinedAndCleanedUp) {
    server.deviceLogs().askForLogs({.id = 4711, .enterpriseId = 12, .companyId = 1870, .storeId = 311});
    // the first chunk waits at the server while the archive is looked at
    server.addFault({.path = kBackupChunkPath, .times = 1, .hold = true});
    await(manager.uploadPending());
    EXPECT_EQ(lines->infoCount("开始定时器 ==== BackupLoggerManager"), 1);
    EXPECT_EQ(ticks.lastInterval, std::chrono::milliseconds(250));
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    EXPECT_FALSE(timers.isRegistered(checkUploadDeviceLog));  // processing stopped the check

    const std::string archive = backupRead(archiveOf("4711"));
    EXPECT_GT(archive.size(), 2u * BackupLoggerManager::kChunkSize);
    EXPECT_EQ(backupMode(backupFolder()), 0700u);
    EXPECT_EQ(backupMode(stagingOf("4711")), 0700u);
    EXPECT_EQ(backupMode(archiveOf("4711")), 0600u);
    EXPECT_EQ(backupMode(stagingOf("4711") / "log_2026-12-16"), 0600u);
    // the database copy left the staging folder once it was zipped
    EXPECT_FALSE(fs::exists(stagingOf("4711") / storeDb().filename()));
    server.deviceLogs().stopAsking();
    server.releaseHeld();

    ASSERT_TRUE(spinUntil([&] { return finished(); }));
    EXPECT_TRUE(uploaded("4711"));
    EXPECT_FALSE(fs::exists(archiveOf("4711")));
    EXPECT_FALSE(fs::exists(stagingOf("4711")));
    EXPECT_EQ(server.deviceLogs().uploadedIndexes("4711"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(server.deviceLogs().archive("4711"), archive);
    const fs::path joined = root() / "server" / "4711.zip";
    EXPECT_EQ(backupRead(joined), archive);
    EXPECT_EQ(backupZipNames(joined),
              (std::vector<std::string>{"log_2026-12-16", "log_2026-12-17", storeDb().filename().string()}));
    EXPECT_EQ(backupZipEntry(joined, "log_2026-12-17"), "day two\n");
    EXPECT_EQ(backupZipEntry(joined, storeDb().filename().string()), backupRead(storeDb()));
    const auto sizes = chunkSizes();
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], std::size_t(BackupLoggerManager::kChunkSize));
    EXPECT_EQ(sizes[1], std::size_t(BackupLoggerManager::kChunkSize));
    EXPECT_EQ(sizes[2], archive.size() - 2 * BackupLoggerManager::kChunkSize);
    for (const auto& request : server.requests()) {
        if (request.path != kBackupChunkPath) continue;
        EXPECT_EQ(request.query.at("id"), "4711");
        std::map<std::string, std::string> fields;
        for (const auto& part : request.parts)
            if (part.filename.empty()) {
                fields[part.name] = part.content;
            } else {
                EXPECT_EQ(part.filename, "4711.zip");
            }
        EXPECT_EQ(fields.at("totalChunks"), "3");
        EXPECT_EQ(fields.at("uploadId"), "4711");
        EXPECT_EQ(fields.at("fileName"), "4711.zip");
    }
    EXPECT_EQ(lines->infoCount("处理日志上传任务 uploadId: 4711 storeId: 311 enterpriseId: 12, dst: " +
                               stagingOf("4711").string()),
              1);
    EXPECT_EQ(lines->infoCount("日志上传-本地不存在该uploadId 标记"), 1);
}

// An archive of 2.5 MiB already packed and recorded, and what the server says it holds of it.
TEST_F(BackupUploadTest, OnlyTheChunksTheServerLacksAreSent) {
    const std::size_t size = 5 * BackupLoggerManager::kChunkSize / 2;
    const struct {
        const char* name;
        std::size_t size;
        std::vector<int> held;
        bool completed;
        std::vector<int> sent;
    } cases[] = {
        {"nothing held", size, {}, false, {0, 1, 2}},
        {"chunks 0 and 1 held", size, {0, 1}, false, {2}},
        {"all held, not completed: the last again", size, {0, 1, 2}, false, {2}},
        {"completed before", size, {0, 1, 2}, true, {}},
        {"an empty archive", 0, {}, false, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "50" + std::to_string(++n);
        const std::string bytes = backupRandomBytes(c.size, n);
        backupWrite(archiveOf(id), bytes);
        record(id);
        for (const int index : c.held)
            server.deviceLogs().holdChunk(
                id, index,
                bytes.substr(index * BackupLoggerManager::kChunkSize, BackupLoggerManager::kChunkSize));
        if (c.completed) server.deviceLogs().markCompleted(id);
        await(manager.processUpload(id, kBackupStoreId, kBackupEnterpriseId));
        EXPECT_EQ(server.deviceLogs().uploadedIndexes(id), c.sent);
        if (!c.sent.empty()) {
            EXPECT_EQ(server.deviceLogs().archive(id), bytes);
        }
        EXPECT_TRUE(uploaded(id));
        EXPECT_FALSE(fs::exists(archiveOf(id)));
        EXPECT_EQ(lines->infoCount("日志上传-该离线文件已经存在，直接上传"), n);
    }
}

// A one-chunk archive, recorded and ready; the server fails its chunk as each case says.
TEST_F(BackupUploadTest, OnlyADroppedConnectionIsTriedAgainAfterOneThenTwoSeconds) {
    using std::chrono::seconds;
    const struct {
        const char* name;
        devserver::Fault fault;
        int attempts;
        std::vector<std::chrono::milliseconds> waits;
        bool uploaded;
    } cases[] = {
        {"refused in the envelope",
         {.path = kBackupChunkPath, .body = R"({"code":"500","message":"busy","info":null})", .times = 1},
         1,
         {},
         false},
        {"dropped twice",
         {.path = kBackupChunkPath, .drop = true, .times = 2},
         3,
         {seconds(1), seconds(2)},
         true},
        {"dropped three times",
         {.path = kBackupChunkPath, .drop = true, .times = 3},
         3,
         {seconds(1), seconds(2)},
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "60" + std::to_string(++n);
        const std::string bytes = backupRandomBytes(1000, n);
        backupWrite(archiveOf(id), bytes);
        record(id);
        server.clearFaults();
        server.addFault(c.fault);
        waits.clear();
        await(manager.processUpload(id, kBackupStoreId, kBackupEnterpriseId));
        int attempts = 0;
        for (const auto& request : server.requests())
            attempts += request.path == kBackupChunkPath && request.query.at("id") == id;
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(waits, c.waits);
        EXPECT_EQ(uploaded(id), c.uploaded);
        // a failed send keeps the archive for the next run
        EXPECT_EQ(fs::exists(archiveOf(id)), !c.uploaded);
        EXPECT_TRUE(timers.isRunning(checkUploadDeviceLog));
    }
}

TEST_F(BackupUploadTest, AFailedSendIsSentByTheNextRunWithoutPackingAgain) {
    server.addFault({.path = kBackupChunkPath, .drop = true, .times = 3});
    await(manager.processUpload("701", kBackupStoreId, kBackupEnterpriseId));
    EXPECT_FALSE(uploaded("701"));
    ASSERT_TRUE(fs::exists(archiveOf("701")));
    const std::string archive = backupRead(archiveOf("701"));
    EXPECT_EQ(lines->infoCount("日志上传-本地不存在该uploadId 标记"), 1);

    await(manager.uploadPending());
    EXPECT_EQ(lines->infoCount("本地存在未上传的日志备份: 701 store: 311 enterpriseId: 12"), 1);
    EXPECT_EQ(lines->infoCount("日志上传-该离线文件已经存在，直接上传"), 1);
    EXPECT_EQ(lines->infoCount("日志上传-本地不存在该uploadId 标记"), 1);
    EXPECT_TRUE(uploaded("701"));
    EXPECT_EQ(server.deviceLogs().archive("701"), archive);
    EXPECT_FALSE(fs::exists(archiveOf("701")));
    EXPECT_FALSE(fs::exists(stagingOf("701")));
}

TEST_F(BackupUploadTest, ASecondTriggerForARunningIdIsLoggedAndDropped) {
    backupWrite(archiveOf("702"), backupRandomBytes(1000, 7));
    record("702");
    server.addFault({.path = kBackupStatusPath, .times = 1, .hold = true});
    auto first = manager.processUpload("702", kBackupStoreId, kBackupEnterpriseId);
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    await(manager.processUpload("702", kBackupStoreId, kBackupEnterpriseId));
    EXPECT_EQ(lines->infoCount("日志上传-该任务正在处理中，忽略重复触发: 702"), 1);
    EXPECT_EQ(manager.uploadsInProgress(), (std::set<std::string>{"702"}));
    server.releaseHeld();
    await(std::move(first));
    EXPECT_TRUE(manager.uploadsInProgress().empty());
    EXPECT_EQ(requestsTo(kBackupStatusPath), 1);
    EXPECT_EQ(server.deviceLogs().uploadedIndexes("702"), (std::vector<int>{0}));
    EXPECT_TRUE(uploaded("702"));
}

TEST_F(BackupUploadTest, AStopWhileATaskRunsLeavesTheCheckStopped) {
    backupWrite(archiveOf("703"), backupRandomBytes(1000, 8));
    record("703");
    server.addFault({.path = kBackupStatusPath, .times = 1, .hold = true});
    auto running = manager.processUpload("703", kBackupStoreId, kBackupEnterpriseId);
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; }));
    manager.stopCheckTimer();  // the dashboard closes
    server.releaseHeld();
    await(std::move(running));
    EXPECT_TRUE(uploaded("703"));
    EXPECT_FALSE(timers.isRegistered(checkUploadDeviceLog));
    EXPECT_EQ(ticks.started, 0);
}

TEST_F(BackupUploadTest, AnIncompleteOrFailedRequestAndAnIdThatIsNoFileNameDoNothing) {
    const struct {
        const char* name;
        devserver::Fault fault;
    } cases[] = {
        {"no store id",
         {.path = kBackupCheckPath,
          .body = R"({"code":"1","message":"","info":{"id":5,"enterpriseId":12}})"}},
        {"no id",
         {.path = kBackupCheckPath,
          .body = R"({"code":"1","message":"","info":{"storeId":311,"enterpriseId":12}})"}},
        {"refused", {.path = kBackupCheckPath, .body = R"({"code":"500","message":"busy","info":{"id":5}})"}},
        {"server error", {.path = kBackupCheckPath, .status = 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        server.addFault(c.fault);
        await(manager.checkServer());
    }
    EXPECT_EQ(requestsTo(kBackupCheckPath), 4);
    EXPECT_FALSE(fs::exists(backupFolder()));

    // a record's id leads out of the backup folder: logged, nothing touched, the check goes on
    backupWrite(root() / "victim" / "keep.db", "keep");
    const std::string id = "../../../victim";
    await(manager.processUpload(id, kBackupStoreId, kBackupEnterpriseId));
    EXPECT_EQ(lines->infoCount("日志上传-处理任务异常: uploadId 不是文件名: " + id), 1);
    EXPECT_EQ(backupRead(root() / "victim" / "keep.db"), "keep");
    for (const auto& line : lines->infos) EXPECT_FALSE(line.starts_with("处理日志上传任务")) << line;
    EXPECT_TRUE(timers.isRunning(checkUploadDeviceLog));
}

// A server that keeps asking for an upload done before: one check per interval, never a loop.
TEST_F(BackupUploadTest, TheCheckRunsAtOnceThenResumesOneIntervalAfterEachTask) {
    const std::string run = "执行定时任务: " + checkUploadDeviceLog.toStdString();
    const std::string ignored = "日志上传-该任务已经上传，忽略";
    markUploaded("800");
    server.deviceLogs().askForLogs({.id = 800, .enterpriseId = 12, .companyId = 1870, .storeId = 311});
    await(manager.uploadPending());
    EXPECT_EQ(lines->debugCount(run), 1);  // at once
    ASSERT_TRUE(spinUntil([&] { return lines->infoCount(ignored) == 1 && finished(); }));
    EXPECT_EQ(ticks.started, 2);
    EXPECT_EQ(ticks.lastInterval, std::chrono::milliseconds(250));
    EXPECT_EQ(lines->debugCount(run), 1);  // the resumed check waits for its interval

    for (int tick = 2; tick <= 3; ++tick) {
        SCOPED_TRACE(tick);
        ASSERT_TRUE(ticks.tick);
        ticks.tick();
        ASSERT_TRUE(spinUntil([&] { return lines->infoCount(ignored) == tick && finished(); }));
        EXPECT_EQ(lines->debugCount(run), tick);
        EXPECT_EQ(ticks.started, tick + 1);
    }
    EXPECT_EQ(requestsTo(kBackupCheckPath), 3);
    EXPECT_TRUE(server.deviceLogs().uploadedIndexes("800").empty());
}

}  // namespace
}  // namespace pos_module
