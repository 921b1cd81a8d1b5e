// The debug page's start: the stored proxy setting sets the switch and the address once it has been
// read, never before.
#include "tallo_win/src/debug/debug_page.h"
#include "tallo_win/src/debug/storage_provider.h"

#include "core_base/src/di/di.h"
#include "core_module/src/download/download.h"
#include "system_monitor/src/system_monitor_platform.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_storage_kit/src/file_storage_service.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include <QCheckBox>
#include <QCoro/QCoroSignal>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tallo_win {
namespace {

using zq_storage_kit::FileStorageService;

// The store, handed over only when the gate's timer fires.
QCoro::Task<std::shared_ptr<FileStorageService>> debugPageHeldStore(std::shared_ptr<FileStorageService> files,
                                                                    QTimer* gate) {
    // The task stays suspended until the timer's timeout signal, so a test decides when the store
    // becomes available by starting the timer.
    co_await qCoro(gate, &QTimer::timeout);
    co_return files;
}

// Runs the page once per stored value and checks it twice: before the store is handed over, when
// it must show its defaults, and after proxyLoaded, when it must show the stored setting.
TEST(DebugPageStart, TheStoredProxyShowsOnlyOnceRead) {
    struct Case {
        const char* name;
        std::optional<nlohmann::ordered_json> stored;
        bool enabled;
        QString address;
    };
    // The last two rows hold malformed values: a number as proxyURL discards the whole setting, so
    // the switch stays off although enableProxy is true, and an array is treated like nothing
    // stored.
    const Case cases[] = {
        {"nothing stored", std::nullopt, false, QString()},
        {"stored but off", nlohmann::ordered_json{{"proxyURL", "10.0.0.2:8888"}, {"enableProxy", false}},
         false, QStringLiteral("10.0.0.2:8888")},
        {"stored and on", nlohmann::ordered_json{{"proxyURL", "10.0.0.3:8888"}, {"enableProxy", true}}, true,
         QStringLiteral("10.0.0.3:8888")},
        {"unreadable", nlohmann::ordered_json{{"enableProxy", true}, {"proxyURL", 8888}}, false, QString()},
        {"no object", nlohmann::ordered_json::array({1, 2}), false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        auto files = std::make_shared<FileStorageService>(dir.path());
        ASSERT_TRUE(files->init(FileStorageService::storeNameFor(QStringLiteral("dev"))));
        // Saved before the page exists and outside the gate, so the value is already on disk when
        // the page gets the store.
        if (c.stored) {
            ASSERT_TRUE(
                pavu_test::await(files->save(QString::fromLatin1(StorageProvider::kProxyKey), *c.stored)));
        }
        // The gate is not started yet, so whoever asks for the store keeps waiting.
        QTimer gate;
        gate.setSingleShot(true);
        core_module::DI::registerSingleton<StorageProvider>(std::make_shared<StorageProvider>());
        core_module::DI::registerSingletonAsync<FileStorageService>(
            [files, &gate] { return debugPageHeldStore(files, &gate); });

        DebugPage page;
        bool loaded = false;
        // Connected before any events are processed, so the signal cannot be missed.
        QObject::connect(&page, &DebugPage::proxyLoaded, [&loaded] { loaded = true; });
        // Gives pending work the chance to run; without it the checks below would pass merely
        // because nothing had been processed yet.
        pavu_test::drainPostedEvents();
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(page.proxySwitch()->isChecked());
        EXPECT_TRUE(page.proxyInput()->text().isEmpty());

        // A zero delay fires on the next pass of the event loop, which spinUntil drives.
        gate.start(0);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return loaded; }));
        EXPECT_EQ(page.proxySwitch()->isChecked(), c.enabled);
        EXPECT_EQ(page.proxyInput()->text(), c.address);
        // The registrations are global, so they are removed for the next row to register its own
        // store.
        core_module::DI::unregister<FileStorageService>();
        core_module::DI::unregister<StorageProvider>();
    }
}

// Figures answered only when the test opens the gate; the processor load fails.
class GatedSystemMonitor final : public system_monitor::SystemMonitorPlatform {
public:
    // The timer is borrowed and must outlive the monitor.
    explicit GatedSystemMonitor(QTimer* gate) : gate_(gate) {}
    QCoro::Task<system_monitor::FigureResult<double>> cpuUsage() override {
        co_await qCoro(gate_, &QTimer::timeout);
        // Fails only after the gate opens, so the page sees a late error rather than an immediate
        // one.
        co_return core_module::Left(system_monitor::SystemMonitorError{"ERROR", "no load"});
    }
    QCoro::Task<system_monitor::FigureResult<int64_t>> totalMemory() override { return figure(16000); }
    QCoro::Task<system_monitor::FigureResult<int64_t>> availableMemory() override { return figure(8000); }
    QCoro::Task<system_monitor::FigureResult<int64_t>> totalDisk() override { return figure(500000); }
    QCoro::Task<system_monitor::FigureResult<int64_t>> availableDisk() override { return figure(250000); }
    QCoro::Task<system_monitor::FigureResult<int64_t>> availableDiskByPath(std::string path) override {
        // Noted at the call itself, before the wait, so the test can compare the path the page
        // asked for.
        askedPath = path;
        return figure(1234);
    }
    std::string askedPath;

private:
    QCoro::Task<system_monitor::FigureResult<int64_t>> figure(int64_t value) {
        // All figures wait on the same signal, so one timeout releases every request already
        // waiting; a request made after it would wait for a timeout that a single-shot timer does
        // not repeat.
        co_await qCoro(gate_, &QTimer::timeout);
        co_return core_module::Right(std::optional<int64_t>(value));
    }
    QTimer* gate_;
};

// Follows one page through its rows: figures before and after the gate opens, the click that
// copies the user id, and the button that clears the downloads. The services it needs are set up
// first and taken down in the end, because the DI and the monitor instance are shared by the whole
// process.
TEST(DebugPageRows, FiguresShowNullUntilAnsweredTheUserIdCopiesAndTheFloatingButtonClearsDownloads) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto files = std::make_shared<FileStorageService>(dir.path());
    ASSERT_TRUE(files->init(FileStorageService::storeNameFor(QStringLiteral("dev"))));
    core_module::DI::registerSingleton<StorageProvider>(std::make_shared<StorageProvider>());
    core_module::DI::registerSingleton<FileStorageService>(files);
    auto users = std::make_shared<user_module::UserManager>();
    data_module::UserEntity user;
    user.userId = 4711;
    // Waits until the user is set, so the page finds the id 4711 when it is built.
    pavu_test::await(users->setUser(user));
    core_module::DI::registerSingleton<user_module::UserManager>(users);
    QTimer gate;
    gate.setSingleShot(true);
    auto monitor = std::make_unique<GatedSystemMonitor>(&gate);
    // Ownership moves to the platform below; this plain pointer is kept to read askedPath and is
    // valid until the instance is replaced at the end.
    auto* asked = monitor.get();
    system_monitor::SystemMonitorPlatform::setInstance(std::move(monitor));

    zq_download_kit::FileDownloader::Options options;
    options.recordsFolder = dir.filePath(QStringLiteral("records"));
    options.applicationSupportFolder = options.documentsFolder = options.temporaryFolder =
        dir.filePath(QStringLiteral("files"));
    // An hour is far beyond the test's run, so no retry of the failed download gets in the way of
    // the record checks.
    options.retryDelay = std::chrono::hours(1);
    zq_download_kit::FileDownloader downloader(options);
    core_module::Download download(downloader);
    zq_download_kit::DownloadTask task;
    task.taskId = QStringLiteral("t1");
    task.url = QStringLiteral("http://127.0.0.1:9/none.bin");
    task.filename = QStringLiteral("none.bin");
    // Puts one record in the downloader, so the clear button has something to remove.
    ASSERT_TRUE(downloader.enqueue(task));

    {
        // The page lives in its own scope and is destroyed before the monitor and the registered
        // services are taken away.
        DebugPage page(nullptr, &download);
        std::vector<QString> labels;
        for (auto* label : page.figureTexts()) labels.push_back(label->text());
        EXPECT_EQ(labels,
                  (std::vector<QString>{"cpuUsage:null", "totalMemory:null", "availableMemory:null",
                                        "totalDisk:null", "availableDisk:null", "availableDiskByPath:null"}));
        int shown = 0;
        QObject::connect(&page, &DebugPage::figureShown, [&shown] { ++shown; });
        gate.start(0);
        // Six signals are expected although the processor load fails, so a failed figure is
        // reported as shown too.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return shown == 6; }));
        labels.clear();
        for (auto* label : page.figureTexts()) labels.push_back(label->text());
        // The failed load still reads "cpuUsage:null", while the others carry the numbers of the
        // gated monitor.
        EXPECT_EQ(labels, (std::vector<QString>{"cpuUsage:null", "totalMemory:16000", "availableMemory:8000",
                                                "totalDisk:500000", "availableDisk:250000",
                                                "availableDiskByPath:1234"}));
        EXPECT_EQ(asked->askedPath,
                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());

        EXPECT_EQ(page.userIdRow()->text(), QStringLiteral("userId \n4711"));
        // Emptied first, so an id left over from earlier cannot make the check below pass.
        QApplication::clipboard()->clear();
        page.userIdRow()->click();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4711"));
        EXPECT_GE(page.userIdRow()->minimumHeight(), 40);

        // Confirms the record is still there, otherwise the empty list after the click would prove
        // nothing.
        ASSERT_FALSE(downloader.allTaskRecords().empty());
        page.clearDownloadsButton()->click();
        // Checked right after the click with no events processed, so the clearing has to happen
        // within the click itself.
        EXPECT_TRUE(downloader.allTaskRecords().empty());
    }
    // Replacing the instance destroys the gated monitor while its timer still exists, and later
    // tests get the channel-based one.
    system_monitor::SystemMonitorPlatform::setInstance(
        std::make_unique<system_monitor::MethodChannelSystemMonitor>());
    core_module::DI::unregister<user_module::UserManager>();
    core_module::DI::unregister<FileStorageService>();
    core_module::DI::unregister<StorageProvider>();
}

}  // namespace
}  // namespace tallo_win
