#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace system_monitor {

struct MemoryStatus {
    uint64_t totalBytes = 0;
    uint64_t availableBytes = 0;
};

struct DiskSpace {
    uint64_t totalBytes = 0;
    uint64_t availableBytes = 0;  // free bytes the calling user may use (quotas and reserved blocks honoured)
};

// Where the raw figures come from: Win32/PDH on Windows, /proc and statvfs elsewhere.
// Every reading is taken when it is asked for; nullopt means the system call behind it failed.
class MetricsBackend {
public:
    virtual ~MetricsBackend() = default;

    // Busy time of all processors together, in percent. The first call samples, waits a second and
    // samples again; later calls cover the time since the previous call.
    virtual std::optional<double> processorLoad() = 0;
    virtual std::optional<MemoryStatus> memoryStatus() = 0;
    // The fixed drives whose space query answered; drives whose query failed are left out.
    // nullopt when the drives could not be listed at all.
    virtual std::optional<std::vector<DiskSpace>> fixedDrives() = 0;
    // Space available to the calling user on the volume holding `utf8Path`.
    virtual std::optional<uint64_t> availableBytesAt(const std::string& utf8Path) = 0;
};

// The process-wide backend of this platform; its processor sampling state lives as long as the library.
MetricsBackend& platformMetricsBackend();

}  // namespace system_monitor
