/*
 * Runs the exit steps one after another and the closing step last, with a flag that turns away a
 * second request meanwhile.
 */
#include "tallo_win/src/exit_sequence.h"

#include "core_base/src/base/app_log.h"
#include "tallo_win/src/error_sink.h"

namespace tallo_win {

// No step's exception leaves this task: otherwise run would stop before the closing step and
// running_ would stay true.
QCoro::Task<> ExitSequence::runStep(Step step) {
    try {
        co_await step.run();
    } catch (const std::exception& e) {
        core_module::app_log::error(QStringLiteral("exit step ") + step.name + QStringLiteral(" failed: ") +
                                    QString::fromUtf8(e.what()));
        reportUncaughtError(std::current_exception());
    } catch (...) {
        core_module::app_log::error(QStringLiteral("exit step ") + step.name + QStringLiteral(" failed"));
        reportUncaughtError(std::current_exception());
    }
}

QCoro::Task<bool> ExitSequence::run() {
    if (running_) co_return false;
    // Set before the first co_await, so a request arriving while a step is suspended sees it.
    running_ = true;
    for (const auto& step : steps_) co_await runStep(step);
    co_await runStep(close_);
    // The window normally ends the process; when closing failed, a later request may try again.
    running_ = false;
    co_return true;
}

}  // namespace tallo_win
