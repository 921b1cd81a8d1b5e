#include "zq_extensions_kit/src/function_ext.h"
#include "zq_extensions_kit/src/manual_timers.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QTimer>

#include <optional>
#include <vector>

using namespace zq_extensions_kit;
using namespace std::chrono_literals;

namespace {

TEST(Debounce, ABurstRunsTheCallbackOnceTheTimeoutAfterItsLastCall) {
    struct Case {
        const char* name;
        std::optional<std::chrono::milliseconds> timeout;
    };
    // the shared search bar passes 500 explicitly; it must behave as the default
    const Case cases[] = {{"default timeout", std::nullopt}, {"500 ms given", 500ms}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ManualTimers clock;
        std::vector<int64_t> runs;
        DebounceOptions options{.timers = clock.factory()};
        if (c.timeout) options.timeout = *c.timeout;
        const auto call = debounce([&] { runs.push_back(clock.nowMs()); }, options);
        call();
        clock.advance(100);
        call();
        clock.advance(100);
        call();  // at 200 ms
        clock.advance(499);
        EXPECT_TRUE(runs.empty());
        clock.advance(1);
        EXPECT_EQ(runs, std::vector<int64_t>{700});
        clock.advance(5000);
        EXPECT_EQ(runs.size(), 1u);
        EXPECT_EQ(clock.pending(), 0u);  // idle again once it has run
    }
}

TEST(Debounce, TwoWrappersOfOneCallbackKeepTheirOwnTimers) {
    ManualTimers clock;
    int runs = 0;
    const std::function<void()> callback = [&] { ++runs; };
    const auto first = debounce(callback, {.timers = clock.factory()});
    const auto second = debounce(callback, {.timers = clock.factory()});
    first();
    clock.advance(300);
    second();  // does not restart the first one's wait
    EXPECT_EQ(clock.pending(), 2u);
    clock.advance(200);
    EXPECT_EQ(runs, 1);
    clock.advance(300);
    EXPECT_EQ(runs, 2);
}

TEST(Debounce, TheCallbackMayAskForAnotherRun) {
    ManualTimers clock;
    int runs = 0;
    std::function<void()> call;
    call = debounce(
        [&] {
            if (++runs == 1) call();
        },
        {.timeout = 50ms, .timers = clock.factory()});
    call();
    clock.advance(50);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clock.pending(), 1u);
    clock.advance(50);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(clock.pending(), 0u);
}

TEST(Debounce, AWrapperThatIsGoneRunsNothing) {
    ManualTimers clock;
    int runs = 0;
    auto call = debounce([&] { ++runs; }, {.timers = clock.factory()});
    auto copy = call;
    call();
    call = nullptr;
    clock.advance(500);
    EXPECT_EQ(runs, 1);  // a copy still holds it
    copy();
    copy = nullptr;
    EXPECT_EQ(clock.pending(), 0u);
    clock.advance(500);
    EXPECT_EQ(runs, 1);
}

TEST(Debounce, RunsOnTheEventLoopWithQtTimers) {
    int runs = 0;
    const auto call = debounce([&] { ++runs; }, {.timeout = 20ms});
    call();
    call();
    EXPECT_EQ(runs, 0);  // never at the first call of a burst
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 10000));
    // a timer of the same time-out started now fires after any the burst started
    int probeTicks = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { ++probeTicks; });
    probe.start(20ms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return probeTicks >= 3; }, 10000));
    EXPECT_EQ(runs, 1);
}

}  // namespace
