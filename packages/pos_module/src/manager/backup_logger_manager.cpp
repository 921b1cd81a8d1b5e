#include "pos_module/src/manager/backup_logger_manager.h"

#include "core_module/src/manager/timer/timer_service.h"

namespace pos_module {

BackupLoggerManager::BackupLoggerManager() = default;

BackupLoggerManager::BackupLoggerManager(Params params) : params_(std::move(params)) {}

BackupLoggerManager& BackupLoggerManager::instance() {
    static BackupLoggerManager manager;
    return manager;
}

core_module::TimerService& BackupLoggerManager::timers() const {
    return params_.timers ? *params_.timers : core_module::TimerService::instance();
}

void BackupLoggerManager::startCheckTimer(bool autoStart) {
    stopCheckTimer();
    timers().registerTask({.key = core_module::timer_keys::checkUploadDeviceLog,
                           .interval = kCheckInterval,
                           .callback = [this]() -> QCoro::Task<> { return checkServer(); },
                           .autoStart = autoStart,
                           .runImmediately = true});
}

void BackupLoggerManager::stopCheckTimer() {
    timers().stop(core_module::timer_keys::checkUploadDeviceLog);
}

QCoro::Task<> BackupLoggerManager::checkServer() {
    if (!params_.checkServer) co_return;
    auto check = params_.checkServer();
    co_await std::move(check);
}

}  // namespace pos_module
