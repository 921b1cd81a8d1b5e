/*
 * Sends an uncaught error to the logger, when one is registered, and then to the crash repository,
 * unless it is a denied permission; runGuarded brings in whatever its task throws.
 */
#include "tallo_win/src/error_sink.h"

#include "core_base/src/di/di.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "zq_logger_kit/src/app_logger.h"

namespace tallo_win {

void reportUncaughtError(std::exception_ptr error, const std::optional<QString>& stackTrace) {
    try {
        // Rethrowing a null pointer is undefined, so a null error skips the type test.
        if (error) std::rethrow_exception(error);
    } catch (const PermissionDeniedException&) {
        return;
    } catch (...) {
    }
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->recordError(zq_logger_kit::RecordedError::from(error), stackTrace, QString());
    core_module::CrashRepository::instance().recordError(error, stackTrace.value_or(QString()));
}

namespace {

// Taken by value, the callable stays in the coroutine frame, so a lambda's captures outlive its
// suspensions.
QCoro::Task<> guarded(std::function<QCoro::Task<>()> body) {
    try {
        co_await body();
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

}  // namespace

void runGuarded(std::function<QCoro::Task<>()> body) {
    guarded(std::move(body));
}

}  // namespace tallo_win
