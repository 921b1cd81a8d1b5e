#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "core_base/src/base/either.h"

namespace engine {
class BinaryMessenger;
}

namespace system_monitor {

// Why a figure could not be had: the plug-in's own error ("ERROR", "INVALID_ARGUMENT") or one of the
// codes below.
struct SystemMonitorError {
    std::string code;
    std::string message;
    bool operator==(const SystemMonitorError&) const = default;
};

// No plug-in answers on the channel (or it does not know the method).
inline constexpr char kMissingPluginCode[] = "MISSING_PLUGIN";
// The plug-in dropped the call without an answer.
inline constexpr char kNoReplyCode[] = "NO_REPLY";
// The answer is not of the figure's type.
inline constexpr char kInvalidReplyCode[] = "INVALID_REPLY";

// A figure, absent when the plug-in answered without one.
template <class T>
using FigureResult = core_module::Either<SystemMonitorError, std::optional<T>>;

// Where the figures come from; the process-wide instance asks sysmeter_plugin over its channel.
class SystemMonitorPlatform {
public:
    virtual ~SystemMonitorPlatform();

    static SystemMonitorPlatform& instance();
    static void setInstance(std::unique_ptr<SystemMonitorPlatform> platform);

    // Processor load in percent.
    virtual QCoro::Task<FigureResult<double>> cpuUsage() = 0;
    // The rest in MiB.
    virtual QCoro::Task<FigureResult<int64_t>> totalMemory() = 0;
    virtual QCoro::Task<FigureResult<int64_t>> availableMemory() = 0;
    virtual QCoro::Task<FigureResult<int64_t>> totalDisk() = 0;
    virtual QCoro::Task<FigureResult<int64_t>> availableDisk() = 0;
    virtual QCoro::Task<FigureResult<int64_t>> availableDiskByPath(std::string path) = 0;
};

// The channel "system_monitor" with the standard method codec.
class MethodChannelSystemMonitor final : public SystemMonitorPlatform {
public:
    // A null messenger means the app binding's, looked up at each call.
    explicit MethodChannelSystemMonitor(engine::BinaryMessenger* messenger = nullptr);

    QCoro::Task<FigureResult<double>> cpuUsage() override;
    QCoro::Task<FigureResult<int64_t>> totalMemory() override;
    QCoro::Task<FigureResult<int64_t>> availableMemory() override;
    QCoro::Task<FigureResult<int64_t>> totalDisk() override;
    QCoro::Task<FigureResult<int64_t>> availableDisk() override;
    QCoro::Task<FigureResult<int64_t>> availableDiskByPath(std::string path) override;

private:
    engine::BinaryMessenger* messenger() const;

    engine::BinaryMessenger* messenger_;
};

}  // namespace system_monitor
