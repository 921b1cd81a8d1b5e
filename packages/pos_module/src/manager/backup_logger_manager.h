#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace core_module {
class TimerService;
}

namespace pos_module {

// Uploads the device's logs when the server asks for them. Here only its periodic question to the
// server: one task "kCheckUploadDeviceLog" of the TimerService, every 60 seconds.
class BackupLoggerManager {
public:
    static constexpr std::chrono::seconds kCheckInterval{60};

    struct Params {
        core_module::TimerService* timers = nullptr;  // none: TimerService::instance()
        // Asks the server whether it wants this device's logs; none: nothing to ask yet.
        std::function<QCoro::Task<>()> checkServer;
    };

    BackupLoggerManager();
    explicit BackupLoggerManager(Params params);

    // The one manager of the application, made on first use.
    static BackupLoggerManager& instance();

    // Replaces the check task by a new one; with autoStart it runs at once and then every interval,
    // without it the task waits registered.
    void startCheckTimer(bool autoStart = false);
    // Stops the running check; the task stays registered. Nothing happens when none runs.
    void stopCheckTimer();

    QCoro::Task<> checkServer();

private:
    core_module::TimerService& timers() const;

    Params params_;
};

}  // namespace pos_module
