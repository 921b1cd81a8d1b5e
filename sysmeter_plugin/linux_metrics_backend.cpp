/*
 * Reads processor load, memory and drive space from /proc, /sys and statvfs(). Load is the
 * difference between two readings of the kernel's running tick counters, so the backend keeps the
 * previous reading between calls; the other figures are read afresh each time. Drives come from
 * the mount table, narrowed to fixed block devices and counted once per device. A source that
 * cannot be read gives an empty optional rather than a zero.
 */
#include "sysmeter_plugin/linux_metrics_backend.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

namespace system_monitor {

namespace {

constexpr std::chrono::milliseconds kFirstSampleGap{1000};

std::optional<DiskSpace> spaceAt(const std::string& path) {
    struct statvfs fs {};
    // An embedded NUL would cut the path short at c_str() and measure some other place.
    if (path.find('\0') != std::string::npos || ::statvfs(path.c_str(), &fs) != 0) return std::nullopt;
    // Block counts are in units of f_frsize; 1000 blocks of 4096 are 4,096,000 bytes. f_bavail
    // leaves out blocks reserved for root.
    const uint64_t unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    return DiskSpace{static_cast<uint64_t>(fs.f_blocks) * unit, static_cast<uint64_t>(fs.f_bavail) * unit};
}

// mountinfo writes space, tab, newline and backslash in mount points as a backslash and three octal digits.
std::string unescapeMountPath(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // All three digits must lie within the text; a backslash without them is copied as it
        // stands. "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space.
        const bool octal = text[i] == '\\' && i + 3 < text.size() &&
                           std::all_of(text.begin() + i + 1, text.begin() + i + 4,
                                       [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            out +=
                static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct Mount {
    unsigned major = 0;
    unsigned minor = 0;
    std::string mountPoint;
    std::string fsType;
    std::string source;
};

// One line of /proc/self/mountinfo: "id parent major:minor root mountpoint options [optional...] - type
// source super".
std::optional<Mount> parseMountLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(std::move(field));
    // The number of optional fields varies, so type and source are found from the "-". In "36 35
    // 8:1 / /mnt rw - ext4 /dev/sda1 rw" it is field 6, counting from 0, with the type at 7 and
    // the source at 8.
    const auto separator = std::find(fields.begin(), fields.end(), "-");
    if (fields.size() < 6 || separator == fields.end() || fields.end() - separator < 3) return std::nullopt;
    Mount mount;
    if (std::sscanf(fields[2].c_str(), "%u:%u", &mount.major, &mount.minor) != 2) return std::nullopt;
    mount.mountPoint = unescapeMountPath(fields[4]);
    mount.fsType = *(separator + 1);
    mount.source = unescapeMountPath(*(separator + 2));
    return mount;
}

// Read-only disc and package images are media, not drives that hold data.
bool isImageFileSystem(const std::string& type) {
    return type == "iso9660" || type == "udf" || type == "squashfs";
}

std::optional<std::string> readFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    return line;
}

}  // namespace

LinuxMetricsBackend::LinuxMetricsBackend() : LinuxMetricsBackend(Sources{}) {}

LinuxMetricsBackend::LinuxMetricsBackend(Sources sources) : sources_(std::move(sources)) {
    if (!sources_.wait)
        sources_.wait = [](std::chrono::milliseconds gap) { std::this_thread::sleep_for(gap); };
}

std::optional<LinuxMetricsBackend::CpuTimes> LinuxMetricsBackend::readCpuTimes() const {
    const auto line = readFirstLine(sources_.procDir / "stat");
    // The space after "cpu" tells the line of totals from the per-core ones such as "cpu0".
    if (!line || line->rfind("cpu ", 0) != 0) return std::nullopt;
    // user nice system idle iowait irq softirq steal; guest time is already inside user and nice
    std::istringstream in(line->substr(4));
    std::array<uint64_t, 8> ticks{};
    size_t count = 0;
    while (count < ticks.size() && in >> ticks[count]) ++count;
    // The first four columns are required; later ones that are absent stay 0, so adding iowait
    // below is harmless. "100 0 50 800 50" gives a total of 1000 and an idle time of 850.
    if (count < 4) return std::nullopt;
    CpuTimes times;
    for (size_t i = 0; i < count; ++i) times.total += ticks[i];
    times.idle = ticks[3] + ticks[4];
    return times;
}

std::optional<double> LinuxMetricsBackend::processorLoad() {
    // The first call has nothing to compare with, so it blocks for the gap between two readings.
    // If the first reading fails nothing is stored, and the next call starts over.
    if (!previous_) {
        const auto first = readCpuTimes();
        if (!first) return std::nullopt;
        sources_.wait(kFirstSampleGap);
        previous_ = first;
    }
    const auto now = readCpuTimes();
    if (!now) return std::nullopt;
    // Also catches a total that went backwards, which would wrap the unsigned subtraction below.
    if (now->total <= previous_->total) {
        // no clock tick since the last call: the last figure still holds
        previous_ = now;
        return lastLoad_;
    }
    const uint64_t elapsed = now->total - previous_->total;
    // The idle count can fall, as iowait is not steady; that counts as 0, and the cap keeps
    // elapsed - idle from wrapping. If the total goes from 1000 to 1200 and idle from 850 to 950,
    // the load is 100 of 200, or 50.
    const uint64_t idle = std::min(elapsed, now->idle >= previous_->idle ? now->idle - previous_->idle : 0);
    previous_ = now;
    lastLoad_ = 100.0 * static_cast<double>(elapsed - idle) / static_cast<double>(elapsed);
    return lastLoad_;
}

std::optional<MemoryStatus> LinuxMetricsBackend::memoryStatus() {
    std::ifstream in(sources_.procDir / "meminfo");
    if (!in) return std::nullopt;
    std::optional<uint64_t> total;
    std::optional<uint64_t> available;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        uint64_t kib = 0;
        if (!(fields >> key >> kib)) continue;
        // The key keeps its colon because fields split at spaces. Values are in KiB: 16384 becomes
        // 16,777,216 bytes.
        if (key == "MemTotal:") total = kib * 1024;
        if (key == "MemAvailable:") available = kib * 1024;
    }
    if (!total || !available) return std::nullopt;
    return MemoryStatus{*total, *available};
}

bool LinuxMetricsBackend::isRemovable(unsigned major, unsigned minor) const {
    namespace fs = std::filesystem;
    const fs::path device =
        sources_.sysDir / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(minor));
    std::error_code ec;
    fs::path disk = device;
    // a partition carries no flag of its own: the disk above it does
    if (fs::exists(device / "partition", ec)) disk = fs::canonical(device, ec).parent_path();
    // When the lookup fails or the flag cannot be read, the device counts as fixed and stays in
    // the list.
    if (ec) return false;
    const auto flag = readFirstLine(disk / "removable");
    return flag && *flag == "1";
}

std::optional<std::vector<DiskSpace>> LinuxMetricsBackend::fixedDrives() {
    std::ifstream in(sources_.procDir / "self" / "mountinfo");
    if (!in) return std::nullopt;
    std::vector<DiskSpace> drives;
    std::set<std::pair<unsigned, unsigned>> seen;  // a device mounted at several places counts once
    for (std::string line; std::getline(in, line);) {
        auto mount = parseMountLine(line);
        // only local block devices; tmpfs, proc, overlay and network shares have no /dev/ source
        if (!mount || mount->source.rfind("/dev/", 0) != 0 || isImageFileSystem(mount->fsType)) continue;
        // btrfs and similar show an anonymous number in mountinfo; the device node has the real one
        struct stat node {};
        // Must come before the removable and duplicate checks, which both go by these numbers:
        // 0:45 from mountinfo may really be 8:2. If stat() fails, the numbers from mountinfo are
        // kept.
        if (::stat(mount->source.c_str(), &node) == 0 && S_ISBLK(node.st_mode)) {
            mount->major = ::major(node.st_rdev);
            mount->minor = ::minor(node.st_rdev);
        }
        if (isRemovable(mount->major, mount->minor)) continue;
        if (seen.count({mount->major, mount->minor}) != 0) continue;
        if (auto space = spaceAt(mount->mountPoint)) {
            // Marked only once its space was read, so a device that fails at one mount point can
            // still count through another.
            seen.insert({mount->major, mount->minor});
            drives.push_back(*space);
        }
    }
    return drives;
}

std::optional<uint64_t> LinuxMetricsBackend::availableBytesAt(const std::string& utf8Path) {
    const auto space = spaceAt(utf8Path);
    if (!space) return std::nullopt;
    return space->availableBytes;
}

MetricsBackend& platformMetricsBackend() {
    // Built on the first call and shared by all callers, so a load figure covers the time since
    // whichever of them asked last.
    static LinuxMetricsBackend backend;
    return backend;
}

}  // namespace system_monitor
