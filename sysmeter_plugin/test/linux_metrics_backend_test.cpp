/*
 * Runs LinuxMetricsBackend against a made-up /proc and /sys to check its parsing, arithmetic and
 * choice of drives. The fixture supplies the temporary folders and a wait function that records
 * the pause and can rewrite files during it, so two processor samples differ without a real delay.
 * Space figures are the exception: statvfs answers for the real file system under the temporary
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "sysmeter_plugin/linux_metrics_backend.h"

namespace system_monitor {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A /proc and /sys of our own in a temporary folder, so the parsing and the arithmetic see fixed figures.
class LinuxBackendFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
    }

    // The wait lambda holds `this`, so the backend must not outlive the fixture. onWait_ is looked
    // up when the wait happens, which lets a test set it after the backend exists.
    LinuxMetricsBackend backend() {
        return LinuxMetricsBackend(
            {.procDir = root_ / "proc", .sysDir = root_ / "sys", .wait = [this](auto gap) {
                 waits_.push_back(gap);
                 if (onWait_) onWait_();
             }});
    }

    // The cpu0 line stays the same and must not be taken for the total: a reader that used it
    // would see no ticks pass.
    void writeStat(const std::string& cpuLine) {
        writeFile(root_ / "proc" / "stat", cpuLine + "\ncpu0 1 2 3 4\n");
    }

    QTemporaryDir dir_;
    fs::path root_;
    std::vector<std::chrono::milliseconds> waits_;
    std::function<void()> onWait_;
};

TEST_F(LinuxBackendFixture, ProcessorLoadWaitsOnceThenCoversTheTimeSinceTheLastCall) {
    auto cpu = backend();
    writeStat("cpu  100 0 100 800 0 0 0 0 0 0");
    // the second sample of the first call: 200 ticks passed, 100 of them idle or waiting for I/O
    onWait_ = [this] { writeStat("cpu  150 0 150 850 50 0 0 0 0 0"); };
    EXPECT_DOUBLE_EQ(cpu.processorLoad().value(), 50.0);
    ASSERT_EQ(waits_.size(), 1u);
    EXPECT_EQ(waits_[0], std::chrono::milliseconds(1000));

    // Each line is measured against the one before, so the order matters. All busy: the total
    // grows while idle plus iowait stays at 1100. A quarter busy: 10 more user and 30 more idle
    // ticks give 10 / 40. The closing repeat proves that the last figure is kept, which the
    // earlier repeat of 0.0 could not tell from a plain zero.
    struct Step {
        const char* name;
        const char* cpuLine;
        double load;
    };
    constexpr Step kSteps[] = {
        {"all idle", "cpu  150 0 150 1050 50 0 0 0 0 0", 0.0},
        {"no tick since the last call keeps the last figure", "cpu  150 0 150 1050 50 0 0 0 0 0", 0.0},
        {"all busy, irq and steal included", "cpu  300 10 150 1050 50 20 10 10 5 0", 100.0},
        {"a quarter busy", "cpu  310 10 150 1080 50 20 10 10 5 0", 25.0},
        {"same sample again", "cpu  310 10 150 1080 50 20 10 10 5 0", 25.0},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        writeStat(step.cpuLine);
        EXPECT_DOUBLE_EQ(cpu.processorLoad().value(), step.load);
    }
    EXPECT_EQ(waits_.size(), 1u) << "only the first call waits";
}

TEST_F(LinuxBackendFixture, ProcessorLoadFailsWithoutAReadableStatAndStartsOverLater) {
    auto cpu = backend();
    // No stat file, then a first word that merely begins with cpu: both fail at the first sample,
    // before the wait.
    EXPECT_FALSE(cpu.processorLoad().has_value());
    writeStat("cpux 1 2 3 4");
    EXPECT_FALSE(cpu.processorLoad().has_value());
    EXPECT_TRUE(waits_.empty());

    writeStat("cpu  0 0 0 100");
    onWait_ = [this] { writeStat("cpu  30 0 10 160"); };
    // The failures left no sample behind, so this counts as a first call and waits: 40 busy of 100
    // ticks. Four counters on the line are enough.
    EXPECT_DOUBLE_EQ(cpu.processorLoad().value(), 40.0);
    EXPECT_EQ(waits_.size(), 1u);
}

TEST_F(LinuxBackendFixture, MemoryComesFromMemTotalAndMemAvailable) {
    auto memory = backend();
    EXPECT_FALSE(memory.memoryStatus().has_value());

    // MemFree is larger than MemAvailable here, so mixing them up would show.
    writeFile(root_ / "proc" / "meminfo",
              "MemTotal:        8388608 kB\nMemFree:          100000 kB\nMemAvailable:       1023 kB\n");
    const auto status = memory.memoryStatus();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->totalBytes, 8388608ull * 1024);
    EXPECT_EQ(status->availableBytes, 1023ull * 1024);

    // free memory alone would understate what programs can get: without MemAvailable there is no figure
    writeFile(root_ / "proc" / "meminfo", "MemTotal:        8388608 kB\nMemFree:          100000 kB\n");
    // The same object now fails, so the earlier good reading is not reused.
    EXPECT_FALSE(memory.memoryStatus().has_value());
}

TEST_F(LinuxBackendFixture, FixedDrivesAreLocalBlockDevicesCountedOnce) {
    auto drives = backend();
    EXPECT_FALSE(drives.fixedDrives().has_value()) << "no mount table, no drives";

    const fs::path mnt = root_ / "mnt";
    // c, d, e and g exist, so a missing folder cannot be why they are left out. The mount point
    // "gone" is not created, so its space query fails.
    for (const char* name : {"a", "b", "c", "d", "e", "g", "with space", "fixed"})
        fs::create_directories(mnt / name);
    // a USB stick: sysfs marks the disk removable, its partition points up to it
    writeFile(root_ / "sys" / "devices" / "usb" / "sdb" / "removable", "1\n");
    // The partition's folder has no removable file of its own; the flag has to be found one level
    // up, after following the link.
    writeFile(root_ / "sys" / "devices" / "usb" / "sdb" / "sdb1" / "partition", "1\n");
    writeFile(root_ / "sys" / "devices" / "pci" / "sdc" / "removable", "0\n");
    fs::create_directories(root_ / "sys" / "dev" / "block");
    fs::create_directory_symlink("../../devices/usb/sdb/sdb1", root_ / "sys" / "dev" / "block" / "8:17");
    fs::create_directory_symlink("../../devices/pci/sdc", root_ / "sys" / "dev" / "block" / "8:32");

    const std::string m = mnt.string();
    // 8:1 and 8:64 have no sysfs entry, and a missing flag counts as not removable. \040 is the
    // octal escape for a space and must be decoded before the folder can be queried.
    writeFile(root_ / "proc" / "self" / "mountinfo",
              "28 1 8:1 / " + m + "/a rw,relatime shared:1 - ext4 /dev/pavu-disk-a rw\n" + "29 1 8:1 /home " +
                  m + "/b rw,relatime - ext4 /dev/pavu-disk-a rw\n" + "30 1 0:24 / " + m +
                  "/c rw - tmpfs tmpfs rw,size=100k\n" + "31 1 8:17 / " + m +
                  "/d rw - vfat /dev/pavu-usb1 rw\n" + "32 1 0:50 / " + m +
                  "/e rw - nfs4 server:/export rw\n" + "33 1 8:48 / " + m +
                  "/gone rw - ext4 /dev/pavu-disk-gone rw\n" + "34 1 7:99 / " + m +
                  "/g ro - squashfs /dev/pavu-loop99 ro\n" + "35 1 8:64 / " + m +
                  "/with\\040space rw - xfs /dev/pavu-disk-space rw\n" + "36 1 8:32 / " + m +
                  "/fixed rw - btrfs /dev/pavu-disk-fixed rw\n" + "garbage line\n");

    struct statvfs fsInfo {};
    ASSERT_EQ(::statvfs(m.c_str(), &fsInfo), 0);
    // f_blocks counts units of f_frsize, not of f_bsize.
    const uint64_t total = static_cast<uint64_t>(fsInfo.f_blocks) * fsInfo.f_frsize;

    const auto answered = drives.fixedDrives();
    ASSERT_TRUE(answered.has_value());
    // a (once, though mounted twice), the folder with a space, and the non-removable disk
    ASSERT_EQ(answered->size(), 3u);
    // The mount points share one temporary folder, hence the equal totals; free space can change
    // meanwhile and is just bounded.
    for (const auto& drive : *answered) {
        EXPECT_EQ(drive.totalBytes, total);
        EXPECT_LE(drive.availableBytes, drive.totalBytes);
    }
}

TEST_F(LinuxBackendFixture, SpaceByPathIsWhatTheCallingUserMayUse) {
    auto space = backend();
    const fs::path folder = root_ / "Kassé 数据";
    fs::create_directories(folder);
    struct statvfs fsInfo {};
    ASSERT_EQ(::statvfs(folder.c_str(), &fsInfo), 0);
    const uint64_t total = static_cast<uint64_t>(fsInfo.f_blocks) * fsInfo.f_frsize;

    for (const std::string& path : {folder.string(), folder.string() + "/"}) {
        SCOPED_TRACE(path);
        const auto bytes = space.availableBytesAt(path);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_LE(*bytes, total);
    }

    // The length 5 keeps the bytes after the NUL. Cut there by a C call, the path would name
    // root_, which exists and would answer, so it has to be refused before that.
    const std::string withNul = root_.string() + std::string("\0/etc", 5);
    for (const std::string& path : {(root_ / "missing" / "folder").string(), std::string(), withNul}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(space.availableBytesAt(path).has_value());
    }
}

}  // namespace
}  // namespace system_monitor
