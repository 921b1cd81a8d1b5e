#pragma once

#include <string>

#include "system_monitor/src/system_monitor_platform.h"

namespace system_monitor {

// The machine's processor, memory and disk figures, each asked of the plug-in when called.
// An error answer of the plug-in, or no plug-in at all, comes back as the left side.
class SystemMonitor {
public:
    static QCoro::Task<FigureResult<double>> cpuUsage();
    static QCoro::Task<FigureResult<int64_t>> totalMemory();
    static QCoro::Task<FigureResult<int64_t>> availableMemory();
    static QCoro::Task<FigureResult<int64_t>> totalDisk();
    static QCoro::Task<FigureResult<int64_t>> availableDisk();
    // Free space of the volume holding `path`.
    static QCoro::Task<FigureResult<int64_t>> availableDiskByPath(std::string path);
};

}  // namespace system_monitor
