/*
 * Uses the built library the way a host does: load it, resolve its C entry, register it with an
 * engine and ask over the channel. The library is loaded once for the suite, while each test gets
 * its own engine and registration. Expected values come from the running system, through sysconf
 * and df, so totals are compared exactly and free space within a margin.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <qcoro/qcorotask.h>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "engine/engine.h"
#include "engine/method_call_task.h"
#include "engine/method_channel.h"

namespace {

using engine::EncodableValue;
using engine::MethodCallOutcome;
using Kind = engine::MethodCallOutcome::Kind;

using RegisterFunction = void (*)(EnginePluginRegistrarRef);

QWidget* emptyApp(const engine::AppEntryContext*) {
    return new QWidget;
}

// Sizes in bytes of what df lists on local block devices (one line per device): total and available.
struct DfFigures {
    uint64_t size = 0;
    uint64_t avail = 0;
    int devices = 0;
};

// Reference sum for the disk tests. Bytes are added up unrounded, as the plug-in does, so both
// sides shift once and drop the same fraction.
DfFigures dfFigures(const QStringList& extra) {
    QProcess df;
    // -B1 gives plain bytes, and --output fixes the column order that the loop below reads.
    df.start("df", QStringList{"-B1", "--output=source,fstype,size,avail"} + extra);
    EXPECT_TRUE(df.waitForFinished(10000));
    std::istringstream lines(df.readAllStandardOutput().toStdString());
    std::string line;
    std::getline(lines, line);  // header
    DfFigures figures;
    std::map<std::string, bool> seen;
    for (std::string source, type; lines >> source >> type;) {
        uint64_t size = 0;
        uint64_t avail = 0;
        lines >> size >> avail;
        // rfind from position 0 matches a prefix alone, so sources such as tmpfs or server:/export
        // drop out.
        if (source.rfind("/dev/", 0) != 0 || type == "squashfs" || type == "iso9660" || type == "udf")
            continue;
        // operator[] adds a false entry for a new source, so its first line passes and repeats,
        // such as bind mounts, are skipped.
        if (seen[source]) continue;
        seen[source] = true;
        figures.size += size;
        figures.avail += avail;
        ++figures.devices;
    }
    return figures;
}

// The plug-in's shift without its 32-bit cap, so the two agree up to 2147483647 MiB.
int64_t mib(uint64_t bytes) {
    return static_cast<int64_t>(bytes >> 20);
}

// The plug-in as the runner uses it: its library loaded by name, registered with an engine's registrar,
// and asked from the app side of that engine.
class SysmeterChannel : public ::testing::Test {
protected:
    // The library stays loaded between tests, so the processor samples in its backend carry over
    // from one engine to the next.
    static void SetUpTestSuite() {
        library_ = new QLibrary(QStringLiteral(SYSMETER_PLUGIN_DIR "/sysmeter_plugin"));
        ASSERT_TRUE(library_->load()) << library_->errorString().toStdString();
        register_ =
            reinterpret_cast<RegisterFunction>(library_->resolve("SysmeterPluginCApiRegisterWithRegistrar"));
        ASSERT_NE(register_, nullptr);
    }

    void SetUp() override {
        // Stops the test if the entry was not resolved, before it is called through a null
        // pointer.
        ASSERT_NE(register_, nullptr);
        engine_ = std::make_unique<engine::Engine>(engine::EngineProject{dataDir_.path().toStdString(), {}},
                                                   &emptyApp);
        ASSERT_TRUE(engine_->Run()) << engine_->error();
        register_(engine_->GetRegistrarForPlugin("SysmeterPluginCApi"));
    }

    MethodCallOutcome call(const std::string& method, EncodableValue args = EncodableValue()) {
        const engine::MethodChannel channel(engine_->app_messenger(), "system_monitor");
        // waitFor blocks until the reply is in, so tests can read the outcome as a plain value.
        return QCoro::waitFor(engine::invokeMethodAsync(channel, method, std::move(args)));
    }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. A wrong type
    // gives -1, which lies outside the range of real figures.
    int32_t figure(const std::string& method, EncodableValue args = EncodableValue()) {
        const auto outcome = call(method, std::move(args));
        EXPECT_TRUE(outcome.isSuccess())
            << method << ": " << outcome.errorCode << " " << outcome.errorMessage;
        const auto* value = std::get_if<int32_t>(&outcome.value);
        EXPECT_NE(value, nullptr) << method << " answers a 32-bit integer";
        return value != nullptr ? *value : -1;
    }

    static inline QLibrary* library_ = nullptr;
    static inline RegisterFunction register_ = nullptr;
    QTemporaryDir dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SysmeterChannel, ProcessorLoadIsAPercentage) {
    for (int i = 0; i < 2; ++i) {  // the first call samples twice a second apart, the next one once
        SCOPED_TRACE(i);
        // The number is passed to show that cpuUsage ignores its argument.
        const auto outcome = call("cpuUsage", EncodableValue(42));
        ASSERT_TRUE(outcome.isSuccess()) << outcome.errorCode << " " << outcome.errorMessage;
        const auto* load = std::get_if<double>(&outcome.value);
        ASSERT_NE(load, nullptr) << "cpuUsage answers a double";
        EXPECT_GE(*load, 0.0);
        EXPECT_LE(*load, 100.0);
    }
}

TEST_F(SysmeterChannel, MemoryMatchesWhatTheSystemReports) {
    // Widened before the multiplication, as the product passes 32 bits from 4 GiB on.
    const uint64_t physical = static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    const int32_t total = figure("totalMemory");
    EXPECT_EQ(total, mib(physical));
    const int32_t available = figure("availableMemory", EncodableValue("ignored"));
    EXPECT_GE(available, 0);
    EXPECT_LE(available, total);
}

TEST_F(SysmeterChannel, DiskFiguresMatchDfOnLocalDevices) {
    const DfFigures df = dfFigures({"--local"});
    // With no local device, as in some containers, both methods must report an error rather than 0
    // MiB.
    if (df.devices == 0) {
        for (const char* method : {"totalDisk", "availableDisk"}) {
            SCOPED_TRACE(method);
            const auto outcome = call(method);
            EXPECT_EQ(outcome.kind, Kind::Error);
            EXPECT_EQ(outcome.errorCode, "ERROR");
        }
        return;
    }
    const int32_t total = figure("totalDisk");
    EXPECT_EQ(total, mib(df.size));
    const int32_t available = figure("availableDisk");
    EXPECT_LE(available, total);
    EXPECT_NEAR(available, mib(df.avail), 1024) << "other programs write while the test runs";
}

TEST_F(SysmeterChannel, SpaceByPathOfAnExistingFolder) {
    // The Xs are replaced by random characters; the accent, the space and the Chinese text check
    // that a UTF-8 path survives the channel.
    QTemporaryDir dir(QDir::tempPath() + "/Kassé 数据-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString();
    uint64_t dfAvail = 0;
    {
        QProcess df;
        df.start("df", {"-B1", "--output=avail", dir.path()});
        ASSERT_TRUE(df.waitForFinished(10000));
        std::istringstream out(df.readAllStandardOutput().toStdString());
        std::string header;
        // The first word is df's column title, the second the byte count.
        out >> header >> dfAvail;
    }
    for (const std::string& asked : {path, path + "/"}) {
        SCOPED_TRACE(asked);
        EXPECT_NEAR(figure("availableDiskByPath", EncodableValue(asked)), mib(dfAvail), 1024);
    }
}

TEST_F(SysmeterChannel, SpaceByPathRefusesWhatIsNotAnExistingFolder) {
    // Two refusals are told apart: an argument that is not a string gives INVALID_ARGUMENT without
    // a query, while an empty or unknown path is a string, reaches the backend and comes back as
    // ERROR.
    struct Case {
        const char* name;
        EncodableValue args;
        const char* code;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no argument", EncodableValue(), "INVALID_ARGUMENT", "Path must be a String"},
        {"a number", EncodableValue(int32_t{7}), "INVALID_ARGUMENT", "Path must be a String"},
        {"a list", EncodableValue(engine::EncodableList{EncodableValue("/tmp")}), "INVALID_ARGUMENT",
         "Path must be a String"},
        {"a map", EncodableValue(engine::EncodableMap{{EncodableValue("path"), EncodableValue("/tmp")}}),
         "INVALID_ARGUMENT", "Path must be a String"},
        {"a folder that does not exist", EncodableValue("/no/such/folder/kasse"), "ERROR",
         "Failed to get available disk by path"},
        {"an empty path", EncodableValue(""), "ERROR", "Failed to get available disk by path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = call("availableDiskByPath", c.args);
        ASSERT_EQ(outcome.kind, Kind::Error);
        EXPECT_EQ(outcome.errorCode, c.code);
        EXPECT_EQ(outcome.errorMessage, c.message);
        // HandleMethodCall passes on a code and a message alone, so the details stay null.
        EXPECT_TRUE(outcome.errorDetails.IsNull());
    }
}

TEST_F(SysmeterChannel, UnknownMethodsAreNotImplemented) {
    // Two known names in the wrong case, an unrelated one and an empty one.
    for (const char* method : {"CpuUsage", "totalmemory", "reboot", ""}) {
        SCOPED_TRACE(method);
        EXPECT_EQ(call(method).kind, Kind::NotImplemented);
    }
}

TEST_F(SysmeterChannel, NullRegistrarIsIgnored) {
    // SetUp has already registered the plug-in, so the call below shows that the null handle left
    // the working handler in place.
    register_(nullptr);
    EXPECT_TRUE(call("totalMemory").isSuccess());
}

}  // namespace
