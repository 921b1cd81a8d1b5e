// The offline package download killed with SIGKILL at each of its stages, then run to its end:
// the temporary folder keeps nothing of the killed runs. The harness is the real download over
// real folders given on the command line, against the parent's dev server:
//   pos_module_test --gtest_filter=OfflinePackageKillHarness.Run --offline-harness-dir=<folder>
//       --offline-harness-api=<base url>
// Output lines, each flushed: "STATUS <status>", "HARNESS DONE".
#include "pos_module/src/manager/offline_package/offline_package_download_manager.h"
#include "pos_module/src/screen/dashboard/offline_refresh_notice.h"

#include "core_base/src/di/di.h"
#include "core_module/src/download/download.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tests/support/await_task.h"
#include "tests/support/child_test_process.h"
#include "tests/support/event_wait.h"
#include "tests/support/soak_rounds.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/offline_package_stand_in.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_http_kit/src/api_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace pos_module {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kKillEnterpriseId = 12;
constexpr int64_t kKillStoreId = 311;

QString offlineHarnessArgument(const QString& name) {
    const QString prefix = "--offline-harness-" + name + "=";
    for (const auto& argument : QCoreApplication::arguments())
        if (argument.startsWith(prefix)) return argument.mid(prefix.size());
    return {};
}

void offlineHarnessPrint(const std::string& line) {
    std::cout << line << std::endl;  // flushed: the parent may kill the process at any moment
}

std::string offlineHarnessStatus(const DownloadOfflinePackageStatus& status) {
    if (std::holds_alternative<DownloadOfflinePackageLoading>(status)) return "loading";
    if (std::holds_alternative<DownloadOfflinePackageProgress>(status)) return "progress";
    if (std::holds_alternative<DownloadOfflinePackageSuccessful>(status)) return "successful";
    return failureTypeName(std::get<DownloadOfflinePackageFailure>(status).failureType);
}

// ---- the harness ----

TEST(OfflinePackageKillHarness, Run) {
    const QString folder = offlineHarnessArgument(QStringLiteral("dir"));
    if (folder.isEmpty()) GTEST_SKIP() << "started by OfflinePackageKillTest";
    data_module::initDataJsonConvert();
    const QDir root(folder);
    zq_download_kit::FileDownloader::Options o;
    o.recordsFolder = root.filePath("records");
    o.documentsFolder = root.filePath("docs");
    o.temporaryFolder = root.filePath("tmp");
    o.applicationSupportFolder = root.filePath("support");
    o.retryDelay = std::chrono::milliseconds(10);
    zq_download_kit::FileDownloader downloader(o);
    core_module::Download download(downloader);
    download.registerCallbacks();
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    pavu_test::await(worker.start());
    auto api =
        std::make_shared<zq_http_kit::ApiService>(offlineHarnessArgument(QStringLiteral("api")).toStdString(),
                                                  std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    {
        OfflinePackageDownloadManager manager(OfflinePackageDownloadParams{
            .api = api,
            .worker =
                std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}),
            .download = &download,
            .folders = {.applicationSupport = root.filePath("support"), .flavor = config_module::Flavor::dev},
            .retryStep = std::chrono::milliseconds(2),
        });
        bool ended = false;
        const auto running = manager.download(kKillEnterpriseId, true, false, kKillStoreId);
        auto subscription = running->statusStream().listen([&ended](const DownloadOfflinePackageStatus& s) {
            offlineHarnessPrint("STATUS " + offlineHarnessStatus(s));
            ended |= isFinalStatus(s);
        });
        EXPECT_TRUE(pavu_test::spinUntil([&ended] { return ended; }, 120000));
        subscription.cancel();
    }
    worker.stop();
    offlineHarnessPrint("HARNESS DONE");
}

// ---- the harness killed ----

class OfflinePackageKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_GT(server.start(), 0);
        // a package of many parts, each fetched slowly enough to be caught under way
        server.offlinePackages().setScript({.minimumStoreBytes = std::size_t{24} << 20, .chunkDelayMs = 2});
    }
    void TearDown() override { server.stop(); }

    fs::path temporaryFolder() const { return fs::path(dir.filePath("tmp").toStdString()); }
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(temporaryFolder(), ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        return names;
    }
    // The packages the names belong to: "<package>_<enterprise>_<store>" before ".zip" or "_unzip".
    static std::set<std::string> packagesOf(const std::vector<std::string>& names) {
        std::set<std::string> packages;
        for (const auto& name : names) {
            const auto zip = name.find(".zip");
            const auto scratch = name.rfind("_unzip");
            packages.insert(name.substr(0, zip != std::string::npos ? zip : scratch));
        }
        return packages;
    }

    // Runs the harness, killed as soon as `killWhen` holds of the temporary folder's names.
    // Answers whether it was killed (else it ran to its end) and its lines.
    bool runHarness(const std::function<bool(const std::vector<std::string>&)>& killWhen,
                    std::vector<std::string>& lines) {
        QProcess child;
        child.setProcessEnvironment(pavu_test::childTestEnvironment());
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=OfflinePackageKillHarness.Run", "--offline-harness-dir=" + dir.path(),
                     "--offline-harness-api=" + QString::fromStdString(server.baseUrl())});
        EXPECT_TRUE(child.waitForStarted());
        QElapsedTimer since;
        since.start();
        bool killed = false;
        while (child.state() != QProcess::NotRunning && since.elapsed() < 180000) {
            if (killWhen && killWhen(leftovers())) {
                child.kill();
                killed = true;
                break;
            }
            child.waitForFinished(1);
        }
        if (!killed && child.state() != QProcess::NotRunning) {
            ADD_FAILURE() << "the harness did not end";
            child.kill();
        }
        child.waitForFinished();
        for (const auto& line : QString::fromUtf8(child.readAllStandardOutput()).split('\n'))
            lines.push_back(line.toStdString());
        EXPECT_TRUE(server.waitUntilIdle(60000));
        return killed;
    }

    struct Stage {
        const char* name;
        const char* pattern;  // a name of the temporary folder that shows the stage
    };
    static constexpr Stage kStages[] = {
        {"a part under way", R"(\.zip\.part[0-9]+\.partial$)"},
        {"a part whole", R"(\.zip\.part[0-9]+$)"},
        {"the parts joined", R"(\.zip(\.joining)?$)"},
        {"unpacking", R"(_unzip$)"},
    };
    static bool anyName(const std::vector<std::string>& names, const char* pattern) {
        const QRegularExpression expression(QString::fromLatin1(pattern));
        for (const auto& name : names)
            if (expression.match(QString::fromStdString(name)).hasMatch()) return true;
        return false;
    }

    // A run killed once the stage shows; a fast machine may pass a short stage between two looks,
    // so the run is made again. Answers whether it was killed.
    bool killAt(const Stage& stage) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            std::vector<std::string> lines;
            std::vector<std::string> seen;
            const bool killed = runHarness(
                [&](const std::vector<std::string>& names) {
                    seen = names;
                    return anyName(names, stage.pattern);
                },
                lines);
            if (!killed) continue;
            EXPECT_LE(packagesOf(seen).size(), 1u) << "an earlier run's files were still there";
            return true;
        }
        return false;
    }
    // The run that ends: the package installed, the temporary folder empty.
    void expectAnEndingRunLeavesNothing() {
        std::vector<std::string> lines;
        EXPECT_FALSE(runHarness({}, lines));
        EXPECT_NE(std::find(lines.begin(), lines.end(), "STATUS successful"), lines.end());
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
        EXPECT_TRUE(fs::exists(fs::path(dir.filePath("support").toStdString()) / "database_dev" /
                               std::to_string(kKillEnterpriseId) /
                               ("store_" + std::to_string(kKillStoreId) + ".db")));
    }

    QTemporaryDir dir;
    devserver::DevServer server;
};

// Killed while a part is fetched, once a part is whole, once the parts are joined, and while the
// package is unpacked; each new run gets a new package and removes what the last one left. The
// run that ends installs the package and leaves the temporary folder empty.
TEST_F(OfflinePackageKillTest, APackageDownloadKilledAtEachStageLeavesNothingBehind) {
    for (const auto& stage : kStages) {
        SCOPED_TRACE(stage.name);
        EXPECT_TRUE(killAt(stage)) << "the stage was never met";
    }
    expectAnEndingRunLeavesNothing();
}

// A refresh killed while it copies the package over the databases keeps the databases whole; the
// next start frees its copies, the zip and the scratch folder, and tells the cashier once that the
// data from before is kept.
TEST_F(OfflinePackageKillTest, ARefreshKilledDuringItsCopyFreesItAndSaysTheOldDataIsKept) {
    expectAnEndingRunLeavesNothing();
    const fs::path databases = fs::path(dir.filePath("support").toStdString()) / "database_dev";
    const fs::path store =
        databases / std::to_string(kKillEnterpriseId) / ("store_" + std::to_string(kKillStoreId) + ".db");
    const auto sizeBefore = fs::file_size(store);
    const auto copying = [&databases] {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(databases, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().ends_with(".offline-copy")) return true;
        return false;
    };
    bool killed = false;
    for (int attempt = 0; attempt < 8 && !killed; ++attempt) {
        std::vector<std::string> lines;
        killed = runHarness([&copying](const std::vector<std::string>&) { return copying(); }, lines);
    }
    ASSERT_TRUE(killed) << "the copy was never met";
    ASSERT_FALSE(leftovers().empty()) << "the killed refresh left its zip and scratch folder";

    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    pavu_test::await(worker.start());
    core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
        std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
    const OfflinePackageFolders folders{.applicationSupport = dir.filePath("support"),
                                        .flavor = config_module::Flavor::dev};
    std::vector<QString> told;
    const auto tell = [&told](QString text) { told.push_back(std::move(text)); };
    pavu_test::await(tellInterruptedOfflineRefresh(tell, folders));
    pavu_test::await(tellInterruptedOfflineRefresh(tell, folders));
    core_module::DI::unregister<data_module::AbsSyncWorker>();
    worker.stop();

    EXPECT_EQ(told, std::vector<QString>{interruptedOfflineRefreshText()}) << "told once";
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    EXPECT_FALSE(copying()) << "the copies beside the databases are freed";
    EXPECT_EQ(fs::file_size(store), sizeBefore) << "the store database whole";
    EXPECT_FALSE(fs::exists(databases / std::to_string(kKillEnterpriseId) / ".offline-package-install"));
}

// Many kills at stages taken in turn, then a run that ends. PAVU_SOAK_ROUNDS sets the number of
// kills (12 by default); scripts/soak runs more.
TEST_F(OfflinePackageKillTest, DISABLED_SoakOfKilledPackageDownloads) {
    const int rounds = pavu_test::soakRounds(12);
    int kills = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto& stage = kStages[static_cast<std::size_t>(round) % std::size(kStages)];
        SCOPED_TRACE(stage.name);
        kills += killAt(stage);
    }
    expectAnEndingRunLeavesNothing();
    std::cout << "package soak: " << rounds << " rounds, " << kills << " kills, " << leftovers().size()
              << " leftover files" << std::endl;
}

}  // namespace
}  // namespace pos_module
