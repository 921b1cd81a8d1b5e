#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QTimer;

namespace core_module {

// What the code-push updater says about the running build.
enum class UpdateStatus { upToDate, outdated, restartRequired, unavailable };
QString updateStatusName(UpdateStatus status);

struct UpdateException {
    QString message;
};

// The platform's code-push updater: a status check and the download of a newer patch, which
// takes effect at the next start.
class CodePushUpdater {
public:
    virtual ~CodePushUpdater() = default;
    virtual QCoro::Task<UpdateStatus> checkForUpdate() = 0;
    // Absent on success.
    virtual QCoro::Task<std::optional<UpdateException>> update() = 0;
};

// The updater of builds that cannot be patched this way (every desktop build here).
class UnavailableCodePushUpdater : public CodePushUpdater {
public:
    QCoro::Task<UpdateStatus> checkForUpdate() override;
    QCoro::Task<std::optional<UpdateException>> update() override;
};

// Checks for a code patch when a dashboard opens and then every minute, until one is downloaded.
class ShorebirdManager {
public:
    static ShorebirdManager& instance();
    explicit ShorebirdManager(std::shared_ptr<CodePushUpdater> updater,
                              std::chrono::milliseconds interval = std::chrono::seconds(60));
    ~ShorebirdManager();

    // Logs the status and downloads a newer patch when there is one. An update error is logged
    // and polling goes on; other failures of the updater reach the caller.
    QCoro::Task<void> checkForUpdate();
    // Starts (or restarts) the timer unless a patch was downloaded; does not check at once.
    void startPolling();
    void stopPolling();

    bool hasPatched() const { return hasPatched_; }
    bool isPolling() const { return timer_ != nullptr; }

private:
    std::shared_ptr<CodePushUpdater> updater_;
    std::chrono::milliseconds interval_;
    bool hasPatched_ = false;
    QTimer* timer_ = nullptr;
};

}  // namespace core_module
