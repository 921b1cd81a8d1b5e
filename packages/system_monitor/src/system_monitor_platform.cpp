/*
 * Asks the plug-in for machine figures over a method channel and sorts what comes back into a
 * figure, no figure, or an error with a code. Each figure method picks the messenger, then askReal
 * or askInteger makes the call, lets failureOf turn an unsuccessful outcome into the left side,
 * and checks the type of the value. Callers enter through one process-wide platform object, which
 * setInstance can replace.
 */
#include "system_monitor/src/system_monitor_platform.h"

#include <utility>

#include "engine/app_binding.h"
#include "engine/method_call_task.h"
#include "engine/method_channel.h"

namespace system_monitor {

namespace {

constexpr char kChannelName[] = "system_monitor";

// Made on first use, so the order of static initialisation does not matter. The owning pointer
// itself is returned by reference, which lets setInstance replace what it holds.
std::unique_ptr<SystemMonitorPlatform>& installed() {
    static std::unique_ptr<SystemMonitorPlatform> platform = std::make_unique<MethodChannelSystemMonitor>();
    return platform;
}

SystemMonitorError missingPlugin(const std::string& method) {
    return {kMissingPluginCode,
            "No implementation found for method " + method + " on channel " + kChannelName};
}

// The outcome's failure, if it is one.
std::optional<SystemMonitorError> failureOf(const engine::MethodCallOutcome& outcome,
                                            const std::string& method) {
    switch (outcome.kind) {
        case engine::MethodCallOutcome::Kind::Success:
            return std::nullopt;
        case engine::MethodCallOutcome::Kind::Error:
            return SystemMonitorError{outcome.errorCode, outcome.errorMessage};
        case engine::MethodCallOutcome::Kind::NotImplemented:
            return missingPlugin(method);
        case engine::MethodCallOutcome::Kind::NoReply:
            break;
    }
    return SystemMonitorError{kNoReplyCode, "No reply to " + method + " on channel " + kChannelName};
}

SystemMonitorError invalidReply(const std::string& method, const char* expected) {
    return {kInvalidReplyCode, method + " answered something other than " + expected};
}

// The name is taken by value because the coroutine still needs it for error texts after the wait,
// when a caller's string could be gone.
QCoro::Task<FigureResult<double>> askReal(engine::BinaryMessenger* messenger, std::string method) {
    // Without a messenger no call is made, and the caller sees the same code as for a channel
    // nobody serves.
    if (messenger == nullptr) co_return core_module::Left(missingPlugin(method));
    const auto outcome =
        co_await engine::invokeMethodAsync(engine::MethodChannel(messenger, kChannelName), method);
    if (auto failure = failureOf(outcome, method)) co_return core_module::Left(std::move(*failure));
    // A null answer is a success without a figure: the right side holds an empty optional, so
    // callers must test both levels.
    if (outcome.value.IsNull()) co_return core_module::Right(std::optional<double>());
    // Only a double passes; an integer answer of 1 is refused with kInvalidReplyCode and not
    // widened to 1.0.
    const auto* real = std::get_if<double>(&outcome.value);
    if (real == nullptr) co_return core_module::Left(invalidReply(method, "a real number"));
    co_return core_module::Right(std::optional<double>(*real));
}

QCoro::Task<FigureResult<int64_t>> askInteger(engine::BinaryMessenger* messenger, std::string method,
                                              engine::EncodableValue args) {
    if (messenger == nullptr) co_return core_module::Left(missingPlugin(method));
    const auto outcome = co_await engine::invokeMethodAsync(engine::MethodChannel(messenger, kChannelName),
                                                            method, std::move(args));
    if (auto failure = failureOf(outcome, method)) co_return core_module::Left(std::move(*failure));
    if (outcome.value.IsNull()) co_return core_module::Right(std::optional<int64_t>());
    if (!outcome.value.IsInteger()) co_return core_module::Left(invalidReply(method, "an integer"));
    // Both integer widths end as int64_t: a 32-bit 8192 and a 64-bit 5000000000 come back as the
    // same type.
    co_return core_module::Right(std::optional<int64_t>(outcome.value.LongValue()));
}

}  // namespace

SystemMonitorPlatform::~SystemMonitorPlatform() = default;

SystemMonitorPlatform& SystemMonitorPlatform::instance() {
    return *installed();
}

void SystemMonitorPlatform::setInstance(std::unique_ptr<SystemMonitorPlatform> platform) {
    // A null is ignored, so instance() keeps an object to dereference. A replacement destroys the
    // old platform, and references taken from instance() before it no longer hold.
    if (platform) installed() = std::move(platform);
}

MethodChannelSystemMonitor::MethodChannelSystemMonitor(engine::BinaryMessenger* messenger)
    : messenger_(messenger) {}

engine::BinaryMessenger* MethodChannelSystemMonitor::messenger() const {
    // Looked up per call, so a platform made before the app is bound starts to work once the
    // binding is installed.
    return messenger_ != nullptr ? messenger_ : engine::AppBinding::messenger();
}

QCoro::Task<FigureResult<double>> MethodChannelSystemMonitor::cpuUsage() {
    return askReal(messenger(), "cpuUsage");
}

QCoro::Task<FigureResult<int64_t>> MethodChannelSystemMonitor::totalMemory() {
    return askInteger(messenger(), "totalMemory", engine::EncodableValue());
}

QCoro::Task<FigureResult<int64_t>> MethodChannelSystemMonitor::availableMemory() {
    return askInteger(messenger(), "availableMemory", engine::EncodableValue());
}

QCoro::Task<FigureResult<int64_t>> MethodChannelSystemMonitor::totalDisk() {
    return askInteger(messenger(), "totalDisk", engine::EncodableValue());
}

QCoro::Task<FigureResult<int64_t>> MethodChannelSystemMonitor::availableDisk() {
    return askInteger(messenger(), "availableDisk", engine::EncodableValue());
}

// The path travels as the call's argument itself, not inside a map.
QCoro::Task<FigureResult<int64_t>> MethodChannelSystemMonitor::availableDiskByPath(std::string path) {
    return askInteger(messenger(), "availableDiskByPath", engine::EncodableValue(std::move(path)));
}

}  // namespace system_monitor
