/*
 * Runs SystemMonitor through an engine's method channel, first against a handler that plays the
 * plug-in and last against the real plug-in library. The fixture starts an engine whose app entry
 * binds the app side, so the default platform finds its messenger. serve installs the handler and
 * notes each call in calls_; a test then awaits a figure and compares the result or the notes.
 * Without serve the channel has no one to answer, which one test relies on.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>
#include <QLibrary>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "engine/app_binding.h"
#include "engine/app_entry.h"
#include "engine/engine.h"
#include "engine/method_channel.h"
#include "system_monitor/src/system_monitor.h"
#include "tests/support/await_task.h"

namespace system_monitor {
namespace {

using engine::EncodableValue;

using pavu_test::await;

// The engine takes this as its app entry. Without the Install the binding would have no messenger
// and each figure would fail with kMissingPluginCode.
QWidget* bindingApp(const engine::AppEntryContext* context) {
    engine::AppBinding::Install(*context);
    return new QWidget;
}

// The plug-in's side of the channel: answers each call as the case says.
using Answer = std::function<void(engine::MethodResult&)>;

// An engine whose app side is bound, so SystemMonitor reaches the platform side as the app does.
class SystemMonitorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>(engine::EngineProject{dataDir_.path().toStdString(), {}},
                                                   &bindingApp);
        ASSERT_TRUE(engine_->Run()) << engine_->error();
        ASSERT_NE(engine::AppBinding::messenger(), nullptr);
    }

    void TearDown() override {
        engine_.reset();
        engine::AppBinding::Reset();
    }

    // Stands in for the plug-in: records the call and answers it with `answer`.
    void serve(Answer answer) {
        const engine::MethodChannel channel(engine_->messenger(), "system_monitor");
        // The handler is used after serve has returned and the local channel is gone, so it holds
        // its own copy of answer. A later serve takes the place of the earlier handler.
        channel.SetMethodCallHandler(
            [this, answer](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
                // Noted before answering, so a call that is then dropped or refused is still in
                // the list.
                calls_.push_back({call.method_name(), *call.arguments()});
                // The handler owns result: if answer does nothing with it, it is destroyed
                // unanswered when the handler returns, which the caller sees as kNoReplyCode.
                answer(*result);
            });
    }

    QTemporaryDir dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::pair<std::string, EncodableValue>> calls_;
};

Answer success(EncodableValue value) {
    return [value](engine::MethodResult& r) { r.Success(value); };
}

TEST_F(SystemMonitorFixture, IntegerFiguresFollowThePluginsAnswer) {
    using Result = FigureResult<int64_t>;
    struct Case {
        const char* name;
        Answer answer;
        Result expected;
    };
    // 5'000'000'000 lies above the 32-bit limit of 2'147'483'647, so that row fails if the value
    // is narrowed. The null row expects a right side with an empty optional, unlike the error
    // rows.
    const std::vector<Case> cases = {
        {"32-bit figure", success(EncodableValue(int32_t{8192})),
         core_module::Right(std::optional<int64_t>(8192))},
        {"64-bit figure", success(EncodableValue(int64_t{5'000'000'000})),
         core_module::Right(std::optional<int64_t>(5'000'000'000))},
        {"no figure", success(EncodableValue()), core_module::Right(std::optional<int64_t>())},
        {"plug-in error", [](engine::MethodResult& r) { r.Error("ERROR", "Failed to get total memory"); },
         core_module::Left(SystemMonitorError{"ERROR", "Failed to get total memory"})},
        {"a real number is no integer", success(EncodableValue(1.5)),
         core_module::Left(
             SystemMonitorError{kInvalidReplyCode, "totalMemory answered something other than an integer"})},
        {"method unknown to the plug-in", [](engine::MethodResult& r) { r.NotImplemented(); },
         core_module::Left(
             SystemMonitorError{kMissingPluginCode,
                                "No implementation found for method totalMemory on channel system_monitor"})},
        {"call dropped", [](engine::MethodResult&) {},
         core_module::Left(
             SystemMonitorError{kNoReplyCode, "No reply to totalMemory on channel system_monitor"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.answer);
        EXPECT_EQ(await(SystemMonitor::totalMemory()), c.expected);
    }
}

TEST_F(SystemMonitorFixture, EachOperationCallsItsMethodWithItsArgument) {
    serve(success(EncodableValue(int32_t{1})));
    EXPECT_TRUE(await(SystemMonitor::totalMemory()).isRight());
    EXPECT_TRUE(await(SystemMonitor::availableMemory()).isRight());
    EXPECT_TRUE(await(SystemMonitor::totalDisk()).isRight());
    EXPECT_TRUE(await(SystemMonitor::availableDisk()).isRight());
    EXPECT_TRUE(await(SystemMonitor::availableDiskByPath("/var/lib/Kassé")).isRight());
    // cpuUsage wants a real number, so the integer answer is refused
    EXPECT_EQ(await(SystemMonitor::cpuUsage()).left().code, kInvalidReplyCode);

    const std::vector<std::pair<std::string, EncodableValue>> expected = {
        {"totalMemory", EncodableValue()},
        {"availableMemory", EncodableValue()},
        {"totalDisk", EncodableValue()},
        {"availableDisk", EncodableValue()},
        {"availableDiskByPath", EncodableValue("/var/lib/Kassé")},  // the path itself, not a map
        {"cpuUsage", EncodableValue()},
    };
    // Compares order as well as content; the refused cpuUsage call counts too, because its refusal
    // happens after the plug-in has answered.
    EXPECT_EQ(calls_, expected);

    serve(success(EncodableValue(12.5)));
    const auto load = await(SystemMonitor::cpuUsage());
    ASSERT_TRUE(load.isRight());
    EXPECT_EQ(load.right(), std::optional<double>(12.5));
}

TEST_F(SystemMonitorFixture, WithoutThePluginEveryCallFails) {
    // serve was not called, so there is a messenger but no handler on the channel.
    EXPECT_EQ(await(SystemMonitor::availableDisk()).left().code, kMissingPluginCode);
    EXPECT_EQ(await(SystemMonitor::cpuUsage()).left().code, kMissingPluginCode);

    // nor does anything answer before the app is bound to an engine
    engine::AppBinding::Reset();
    // With no messenger the request ends before any call is made, yet gives the same code.
    EXPECT_EQ(await(SystemMonitor::totalDisk()).left().code, kMissingPluginCode);
}

TEST_F(SystemMonitorFixture, AsksTheRealPlugin) {
    QLibrary library(QStringLiteral(SYSMETER_PLUGIN_DIR "/sysmeter_plugin"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    // The entry point is found by name at run time, so the cast has to match its real signature;
    // the compiler cannot check it.
    auto registerPlugin = reinterpret_cast<void (*)(EnginePluginRegistrarRef)>(
        library.resolve("SysmeterPluginCApiRegisterWithRegistrar"));
    ASSERT_NE(registerPlugin, nullptr);
    // QLibrary does not unload when the local object goes out of scope, so the plug-in's code is
    // still loaded when TearDown destroys the engine.
    registerPlugin(engine_->GetRegistrarForPlugin("SysmeterPluginCApi"));

    const auto memory = await(SystemMonitor::totalMemory());
    ASSERT_TRUE(memory.isRight()) << memory.left().code;
    EXPECT_GT(memory.right().value_or(0), 0);

    const auto load = await(SystemMonitor::cpuUsage());
    ASSERT_TRUE(load.isRight()) << load.left().code;
    // A load of 0.0 is valid, so the fallback is negative to keep a missing figure from passing.
    EXPECT_GE(load.right().value_or(-1.0), 0.0);

    const auto here = await(SystemMonitor::availableDiskByPath(dataDir_.path().toStdString()));
    ASSERT_TRUE(here.isRight()) << here.left().code;
    EXPECT_GE(here.right().value_or(-1), 0);

    const auto nowhere = await(SystemMonitor::availableDiskByPath("/no/such/drive/kasse"));
    ASSERT_TRUE(nowhere.isLeft());
    // This error is the plug-in's own, passed on with code and message unchanged, as opposed to
    // one of the codes made on the calling side.
    EXPECT_EQ(nowhere.left(), (SystemMonitorError{"ERROR", "Failed to get available disk by path"}));
}

}  // namespace
}  // namespace system_monitor
