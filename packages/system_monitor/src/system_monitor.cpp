/*
 * Forwards each figure request to the SystemMonitorPlatform installed at the moment of the call.
 * Nothing is cached here, so after setInstance the next call already asks the new platform, and
 * the platform's task is handed back unchanged, errors included.
 */
#include "system_monitor/src/system_monitor.h"

#include <utility>

namespace system_monitor {

QCoro::Task<FigureResult<double>> SystemMonitor::cpuUsage() {
    return SystemMonitorPlatform::instance().cpuUsage();
}

QCoro::Task<FigureResult<int64_t>> SystemMonitor::totalMemory() {
    return SystemMonitorPlatform::instance().totalMemory();
}

QCoro::Task<FigureResult<int64_t>> SystemMonitor::availableMemory() {
    return SystemMonitorPlatform::instance().availableMemory();
}

QCoro::Task<FigureResult<int64_t>> SystemMonitor::totalDisk() {
    return SystemMonitorPlatform::instance().totalDisk();
}

QCoro::Task<FigureResult<int64_t>> SystemMonitor::availableDisk() {
    return SystemMonitorPlatform::instance().availableDisk();
}

QCoro::Task<FigureResult<int64_t>> SystemMonitor::availableDiskByPath(std::string path) {
    return SystemMonitorPlatform::instance().availableDiskByPath(std::move(path));
}

}  // namespace system_monitor
