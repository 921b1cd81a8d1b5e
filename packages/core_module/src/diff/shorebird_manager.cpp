#include "core_module/src/diff/shorebird_manager.h"

#include "core_base/src/di/di.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QTimer>

namespace core_module {

QString updateStatusName(UpdateStatus status) {
    switch (status) {
        case UpdateStatus::upToDate:
            return QStringLiteral("upToDate");
        case UpdateStatus::outdated:
            return QStringLiteral("outdated");
        case UpdateStatus::restartRequired:
            return QStringLiteral("restartRequired");
        case UpdateStatus::unavailable:
            return QStringLiteral("unavailable");
    }
    return {};
}

QCoro::Task<UpdateStatus> UnavailableCodePushUpdater::checkForUpdate() {
    co_return UpdateStatus::unavailable;
}

QCoro::Task<std::optional<UpdateException>> UnavailableCodePushUpdater::update() {
    co_return UpdateException{QStringLiteral("code push is not available for this build")};
}

ShorebirdManager& ShorebirdManager::instance() {
    static ShorebirdManager manager(std::make_shared<UnavailableCodePushUpdater>());
    return manager;
}

ShorebirdManager::ShorebirdManager(std::shared_ptr<CodePushUpdater> updater,
                                   std::chrono::milliseconds interval)
    : updater_(std::move(updater)), interval_(interval) {}

ShorebirdManager::~ShorebirdManager() {
    stopPolling();
}

QCoro::Task<void> ShorebirdManager::checkForUpdate() {
    const auto logger = DI::tryGet<zq_logger_kit::AppLogger>();
    const UpdateStatus status = co_await updater_->checkForUpdate();
    if (logger) logger->info("Shorebird check status: " + updateStatusName(status));
    if (status != UpdateStatus::outdated) co_return;
    const auto error = co_await updater_->update();
    if (error) {
        if (logger) logger->error("Shorebird UpdateException: " + error->message);
        co_return;
    }
    hasPatched_ = true;
    stopPolling();
}

void ShorebirdManager::startPolling() {
    if (hasPatched_) return;
    stopPolling();
    timer_ = new QTimer;
    timer_->setInterval(interval_);
    // A tick does not wait for the check before it.
    QObject::connect(timer_, &QTimer::timeout, [this] { checkForUpdate(); });
    timer_->start();
}

void ShorebirdManager::stopPolling() {
    delete timer_;
    timer_ = nullptr;
}

}  // namespace core_module
