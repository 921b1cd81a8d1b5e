/*
 * Checks the mapping from raw readings to channel answers without touching the machine.
 * FixedBackend hands back what its Readings holds, so a case can set up success or failure and
 * compare the full result of answerMethod. One table covers figures, rounding, errors and names; a
 * second test follows the path argument to the backend.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sysmeter_plugin/metrics_backend.h"
#include "sysmeter_plugin/system_figures.h"

namespace system_monitor {
namespace {

// The 64-bit type matters: 8192 * kMiB is 2^33 and would wrap in 32 bits.
constexpr uint64_t kMiB = 1u << 20;

// GCC 12 optimised builds take the case tables' optional vectors for "maybe uninitialized" when
// the tables are copied (a known false positive of that compiler); the tables are fully initialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// A field left out stays nullopt, which stands for a failed reading, so {} makes each of them
// fail.
struct Readings {
    std::optional<double> load;
    std::optional<MemoryStatus> memory;
    std::optional<std::vector<DiskSpace>> drives;
    std::optional<uint64_t> pathBytes;
};

class FixedBackend final : public MetricsBackend {
public:
    explicit FixedBackend(Readings readings) : readings_(std::move(readings)) {}
    std::optional<double> processorLoad() override { return readings_.load; }
    std::optional<MemoryStatus> memoryStatus() override { return readings_.memory; }
    std::optional<std::vector<DiskSpace>> fixedDrives() override { return readings_.drives; }
    std::optional<uint64_t> availableBytesAt(const std::string& path) override {
        // Noted whether or not the reading succeeds, so askedPath tells if the backend was asked
        // at all.
        askedPath = path;
        return readings_.pathBytes;
    }
    std::optional<std::string> askedPath;

private:
    Readings readings_;
};

FigureError error(const char* message) {
    return FigureError{"ERROR", message};
}

// Used in failure messages. It names the held type too, since int 0 and double 0.0 are different
// answers.
std::string describe(const MethodAnswer& answer) {
    if (auto* d = std::get_if<double>(&answer)) return "double " + std::to_string(*d);
    if (auto* i = std::get_if<int32_t>(&answer)) return "int " + std::to_string(*i);
    if (auto* e = std::get_if<FigureError>(&answer)) return "error " + e->code + " / " + e->message;
    return "not implemented";
}

TEST(SystemFigures, AnswersEachMethodFromTheBackendReadings) {
    const std::string path = "/srv/kasse";
    struct Case {
        const char* name;
        Readings readings;
        const char* method;
        MethodAnswer expected;
    };
    // Worked numbers: 8192 MiB plus 1048575 bytes drops to 8192. Two drives of 600000 bytes are 0
    // MiB each but 1200000 bytes together, hence 1. 2^60 bytes would be 2^40 MiB and stop at
    // 2147483647. Zero is an error for totals but a valid figure for available amounts, as long as
    // the reading succeeded and, for disks, at least one drive answered.
    const std::vector<Case> cases = {
        {"idle processor is a valid load", {.load = 0.0}, "cpuUsage", 0.0},
        {"processor load passes through", {.load = 37.5}, "cpuUsage", 37.5},
        {"processor read failed", {}, "cpuUsage", error("Failed to get CPU usage")},
        {"negative processor figure", {.load = -1.0}, "cpuUsage", error("Failed to get CPU usage")},

        {"total memory in whole MiB",
         {.memory = MemoryStatus{8192 * kMiB + kMiB - 1, 0}},
         "totalMemory",
         int32_t{8192}},
        {"total memory under 1 MiB is no answer",
         {.memory = MemoryStatus{kMiB - 1, 0}},
         "totalMemory",
         error("Failed to get total memory")},
        {"memory status failed (total)", {}, "totalMemory", error("Failed to get total memory")},
        {"available memory under 1 MiB is 0",
         {.memory = MemoryStatus{kMiB * 4, kMiB - 1}},
         "availableMemory",
         int32_t{0}},
        {"available memory truncated",
         {.memory = MemoryStatus{kMiB * 4, 3 * kMiB + kMiB / 2}},
         "availableMemory",
         int32_t{3}},
        {"memory status failed (available)", {}, "availableMemory", error("Failed to get available memory")},

        {"drive sizes summed before the shift",
         {.drives = std::vector<DiskSpace>{{600000, 0}, {600000, 0}}},
         "totalDisk",
         int32_t{1}},
        {"one drive just under 1 MiB",
         {.drives = std::vector<DiskSpace>{{kMiB - 1, 0}}},
         "totalDisk",
         error("Failed to get total disk")},
        {"no fixed drive answered (total)",
         {.drives = std::vector<DiskSpace>{}},
         "totalDisk",
         error("Failed to get total disk")},
        {"drives could not be listed (total)", {}, "totalDisk", error("Failed to get total disk")},
        {"free space summed before the shift",
         {.drives = std::vector<DiskSpace>{{kMiB, 600000}, {kMiB, 600000}}},
         "availableDisk",
         int32_t{1}},
        {"full drives answer 0 free",
         {.drives = std::vector<DiskSpace>{{kMiB, 0}}},
         "availableDisk",
         int32_t{0}},
        {"no fixed drive answered (available)",
         {.drives = std::vector<DiskSpace>{}},
         "availableDisk",
         error("Failed to get available disk")},
        {"drives could not be listed (available)",
         {},
         "availableDisk",
         error("Failed to get available disk")},
        {"figures past the 32-bit range stay at its top",
         {.drives = std::vector<DiskSpace>{{uint64_t{1} << 60, 0}}},
         "totalDisk",
         std::numeric_limits<int32_t>::max()},

        {"free space by path under 1 MiB is 0", {.pathBytes = kMiB - 1}, "availableDiskByPath", int32_t{0}},
        {"free space by path", {.pathBytes = 512 * kMiB}, "availableDiskByPath", int32_t{512}},
        {"path query failed", {}, "availableDiskByPath", error("Failed to get available disk by path")},

        {"method names keep their case", {.load = 10.0}, "CpuUsage", NotImplemented{}},
        {"trailing space is another name", {.load = 10.0}, "cpuUsage ", NotImplemented{}},
        {"empty method name", {}, "", NotImplemented{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new backend for each case, so no reading carries over to the next.
        FixedBackend backend(c.readings);
        // The path is handed to each method, which also shows that those without an argument
        // ignore it.
        const MethodAnswer answer = answerMethod(backend, c.method, &path);
        // Variant equality compares the held type first, so the right number in the wrong type
        // fails.
        EXPECT_EQ(answer, c.expected) << describe(answer);
    }
}

TEST(SystemFigures, PathArgumentReachesTheBackendOnlyWhenItIsText) {
    FixedBackend backend({.pathBytes = 10 * kMiB});
    const std::string path = "/mnt/data/Kassé";
    EXPECT_EQ(answerMethod(backend, "availableDiskByPath", &path), MethodAnswer{int32_t{10}});
    // Equality with the accented text shows that the path arrives unchanged.
    EXPECT_EQ(backend.askedPath, path);

    // A separate backend, whose askedPath is still empty. Its drives are unset, so the closing
    // totalDisk error comes from the failed reading and not from the null path.
    FixedBackend untouched({.pathBytes = 10 * kMiB});
    const MethodAnswer invalid = FigureError{"INVALID_ARGUMENT", "Path must be a String"};
    EXPECT_EQ(answerMethod(untouched, "availableDiskByPath", nullptr), invalid);
    // availableDiskByPath checks for null first, so a bad argument costs no query.
    EXPECT_FALSE(untouched.askedPath.has_value());

    // the other methods never look at the argument
    EXPECT_EQ(answerMethod(untouched, "totalDisk", nullptr), MethodAnswer{error("Failed to get total disk")});
}

}  // namespace
}  // namespace system_monitor
