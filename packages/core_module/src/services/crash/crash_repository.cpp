/*
 * Fans each crash-reporting call out to the registered providers, in the order they were added.
 * The reporting calls skip a provider whose enabled flag is off, while init starts it all the
 * same.
 */
#include "core_module/src/services/crash/crash_repository.h"

namespace core_module {

CrashRepository& CrashRepository::instance() {
    static CrashRepository repository;
    return repository;
}

QCoro::Task<> CrashRepository::init() {
    // The copied pointers keep each provider alive until its init ends; one added meanwhile
    // neither disturbs the loop nor is started here.
    const auto providers = providers_;
    std::vector<QCoro::Task<>> running;
    for (const auto& p : providers) running.push_back(p->init());  // all started before any is awaited
    for (auto& task : running) co_await std::move(task);
}

void CrashRepository::recordError(const std::exception_ptr& error, const QString& stackTrace) {
    for (const auto& p : providers_)
        if (p->enabled) p->recordError(error, stackTrace);
}

void CrashRepository::setUser(const std::optional<CrashReporter>& user) {
    for (const auto& p : providers_)
        if (p->enabled) p->setUser(user);
}

void CrashRepository::setDeviceId(const QString& deviceId) {
    for (const auto& p : providers_)
        if (p->enabled) p->setTag(QStringLiteral("udid"), deviceId);
}

}  // namespace core_module
