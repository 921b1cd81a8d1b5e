/*
 * Turns backend readings into channel answers: answerMethod picks a function by name, which takes
 * one reading and returns a figure or an error. Nothing is kept here between calls. The functions
 * differ in how they treat zero: a total of 0 MiB counts as a failure, while a load of 0.0 or 0
 * MiB available is a real answer.
 */
#include "sysmeter_plugin/system_figures.h"

#include <algorithm>
#include <limits>

#include "sysmeter_plugin/metrics_backend.h"

namespace system_monitor {

namespace {

constexpr char kError[] = "ERROR";

MethodAnswer cpuUsage(MetricsBackend& backend) {
    // A failed reading becomes -1.0, so the one comparison below rejects it together with negative
    // figures and NaN.
    const double figure = backend.processorLoad().value_or(-1.0);
    if (figure >= 0.0) return figure;  // an idle machine answers 0.0, not an error
    return FigureError{kError, "Failed to get CPU usage"};
}

MethodAnswer totalMemory(MetricsBackend& backend) {
    const auto status = backend.memoryStatus();
    // Tested after the shift, so a total of 1048575 bytes gives 0 MiB and is refused as well.
    if (status && mebibytes(status->totalBytes) > 0) return mebibytes(status->totalBytes);
    return FigureError{kError, "Failed to get total memory"};
}

MethodAnswer availableMemory(MetricsBackend& backend) {
    const auto status = backend.memoryStatus();
    if (status) return mebibytes(status->availableBytes);  // a full machine may have 0 MiB left
    return FigureError{kError, "Failed to get available memory"};
}

// Bytes are summed over the drives before the one shift, so small remainders add up.
MethodAnswer totalDisk(MetricsBackend& backend) {
    const auto drives = backend.fixedDrives();
    uint64_t bytes = 0;
    // A failed listing leaves the sum at 0 and so ends in the same error as an empty list.
    if (drives) {
        for (const auto& drive : *drives) bytes += drive.totalBytes;
    }
    if (mebibytes(bytes) > 0) return mebibytes(bytes);
    return FigureError{kError, "Failed to get total disk"};
}

// No drive that answered means there is no figure at all: that is an error, not 0 MiB free.
MethodAnswer availableDisk(MetricsBackend& backend) {
    const auto drives = backend.fixedDrives();
    if (!drives || drives->empty()) return FigureError{kError, "Failed to get available disk"};
    uint64_t bytes = 0;
    for (const auto& drive : *drives) bytes += drive.availableBytes;
    return mebibytes(bytes);
}

MethodAnswer availableDiskByPath(MetricsBackend& backend, const std::string* path) {
    // Refused before the backend is asked; an empty string passes here and is left to the backend.
    if (path == nullptr) return FigureError{"INVALID_ARGUMENT", "Path must be a String"};
    const auto bytes = backend.availableBytesAt(*path);
    if (bytes) return mebibytes(*bytes);
    return FigureError{kError, "Failed to get available disk by path"};
}

}  // namespace

// Capped while still 64 bits wide, since the cast alone would lose high bits: 2^60 bytes shift to
// 2^40 MiB, which becomes 2147483647.
int32_t mebibytes(uint64_t bytes) {
    return static_cast<int32_t>(
        std::min<uint64_t>(bytes >> 20, static_cast<uint64_t>(std::numeric_limits<int32_t>::max())));
}

MethodAnswer answerMethod(MetricsBackend& backend, std::string_view method, const std::string* path) {
    if (method == "cpuUsage") return cpuUsage(backend);
    if (method == "totalMemory") return totalMemory(backend);
    if (method == "availableMemory") return availableMemory(backend);
    if (method == "totalDisk") return totalDisk(backend);
    if (method == "availableDisk") return availableDisk(backend);
    if (method == "availableDiskByPath") return availableDiskByPath(backend, path);
    return NotImplemented{};
}

}  // namespace system_monitor
