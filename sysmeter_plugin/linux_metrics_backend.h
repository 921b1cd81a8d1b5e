#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "sysmeter_plugin/metrics_backend.h"

namespace system_monitor {

// Figures from the Linux sources: /proc/stat, /proc/meminfo, /proc/self/mountinfo, sysfs and statvfs.
class LinuxMetricsBackend final : public MetricsBackend {
public:
    struct Sources {
        std::filesystem::path procDir = "/proc";
        std::filesystem::path sysDir = "/sys";
        // Blocks the calling thread between the first two processor samples.
        std::function<void(std::chrono::milliseconds)> wait;
    };

    LinuxMetricsBackend();
    explicit LinuxMetricsBackend(Sources sources);

    std::optional<double> processorLoad() override;
    std::optional<MemoryStatus> memoryStatus() override;
    std::optional<std::vector<DiskSpace>> fixedDrives() override;
    std::optional<uint64_t> availableBytesAt(const std::string& utf8Path) override;

private:
    struct CpuTimes {
        uint64_t total = 0;
        uint64_t idle = 0;
    };

    std::optional<CpuTimes> readCpuTimes() const;
    bool isRemovable(unsigned major, unsigned minor) const;

    Sources sources_;
    std::optional<CpuTimes> previous_;  // set once the first two samples were taken
    double lastLoad_ = 0.0;
};

}  // namespace system_monitor
