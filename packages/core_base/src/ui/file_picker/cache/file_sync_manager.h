#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <memory>
#include <vector>

class QTimer;

namespace core_module {

class FileSyncWorker;
class UploadFileStore;
struct PavuUploadFile;

// Uploads the pending rows of the upload cache in the background, each through the worker of its
// type: once at init, every 60 seconds and on syncNow. Runs never overlap; a request during a run
// is served by exactly one more run. Lives on the UI thread.
//   manager.addWorker(std::make_shared<MemberHeadWorker>());
//   manager.init(data_module::openUploadFileStore(flavor));
//   ...
//   co_await manager.dispose();
class FileSyncManager : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval{60000};
    static constexpr int kRounds = 2;

    static FileSyncManager& instance();
    explicit FileSyncManager(QObject* parent = nullptr);
    ~FileSyncManager() override;

    // Before init.
    void addWorker(std::shared_ptr<FileSyncWorker> worker);
    const std::vector<std::shared_ptr<FileSyncWorker>>& workers() const { return workers_; }

    // Takes the opened store, registers it in DI as UploadFileStore, makes the upload base folder,
    // starts the timer and runs once.
    void init(std::shared_ptr<UploadFileStore> store, std::chrono::milliseconds interval = kInterval);
    void syncNow();
    // Waits for a running sync (and the one it still owes), then drops the workers, stops the
    // timer, closes the store and takes it out of DI. init may be called again afterwards.
    QCoro::Task<> dispose();

    bool isRunning() const { return isRunning_; }
    bool hasPending() const { return hasPending_; }
    bool isInitialized() const { return store_ != nullptr; }

Q_SIGNALS:
    // After every run, with its counts; a run ended by a failure reports what it counted so far.
    void runFinished(int successes, int failures);

private:
    QCoro::Task<> sync();
    QCoro::Task<> runRounds();
    QCoro::Task<> handleRow(PavuUploadFile row);
    std::shared_ptr<FileSyncWorker> workerFor(const PavuUploadFile& row) const;

    std::vector<std::shared_ptr<FileSyncWorker>> workers_;
    std::shared_ptr<UploadFileStore> store_;
    QTimer* timer_;
    bool isRunning_ = false;
    bool hasPending_ = false;
    bool disposing_ = false;
    int successes_ = 0;
    int failures_ = 0;
};

}  // namespace core_module
