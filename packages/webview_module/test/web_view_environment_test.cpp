/*
 * Checks that releasing a web view environment disposes it once, that a null environment is
 * accepted, and that a throwing dispose becomes one error record instead of an exception. The
 * fixture registers a logger whose only sink keeps records in memory, so the tests can assert
 * silence as well as output. The coroutine under test is run to its end by await before anything
 * is checked.
 */
#include "webview_module/src/web_view_environment.h"

#include "core_base/src/di/di.h"
#include "tests/support/await_task.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace webview_module {
namespace {

using pavu_test::await;

class FakeEnvironment : public WebViewEnvironment {
public:
    explicit FakeEnvironment(bool fails) : fails_(fails) {}
    QCoro::Task<void> dispose() override {
        // Counted before the throw, so a failing dispose is counted too.
        ++disposeCalls;
        if (fails_) throw std::runtime_error("browser process gone");
        co_return;
    }
    int disposeCalls = 0;

private:
    bool fails_;
};

class ReleaseEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
    }
    void TearDown() override { core_module::DI::reset(); }

    // Created with the fixture object, before SetUp hands it to the logger.
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
};

TEST_F(ReleaseEnvironmentTest, NoEnvironmentReleasesNothingAndLogsNothing) {
    await(releaseEnvironment(nullptr));
    EXPECT_TRUE(sink->records.empty());
}

TEST_F(ReleaseEnvironmentTest, EnvironmentIsDisposedOnceWithoutALogLine) {
    auto environment = std::make_shared<FakeEnvironment>(false);
    await(releaseEnvironment(environment));
    EXPECT_EQ(environment->disposeCalls, 1);
    EXPECT_TRUE(sink->records.empty());
}

TEST_F(ReleaseEnvironmentTest, FailedDisposeWritesOneErrorLineAndCompletes) {
    auto environment = std::make_shared<FakeEnvironment>(true);
    EXPECT_NO_THROW(await(releaseEnvironment(environment)));
    ASSERT_EQ(sink->records.size(), 1u);
    EXPECT_EQ(sink->records[0].level, QStringLiteral("error"));
    // Only the start is compared, up to the line break after the exception's text.
    EXPECT_TRUE(sink->records[0].message.startsWith(
        QStringLiteral("webview 释放 Windows WebView2 环境失败: browser process gone\n")));
}

}  // namespace
}  // namespace webview_module
