#include "core_base/src/helper/function_ext.h"
#include "core_module/src/base/app_life_cycle_observer_mixin.h"
#include "core_module/src/base/base_page_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core_module {
namespace {

class ThrottleTest : public ::testing::Test {
protected:
    void SetUp() override {
        setThrottleClock([this] { return now; });
    }
    void TearDown() override { setThrottleClock(nullptr); }
    int64_t now = 0;
};

TEST_F(ThrottleTest, RunsAtMostOncePerWindowCountedFromTheCallThatRan) {
    struct Case {
        const char* name;
        std::vector<int64_t> calls;
        std::vector<int64_t> runs;
    };
    const Case cases[] = {
        {"window from the run, not the dropped call", {0, 1400, 2000}, {0, 2000}},
        {"burst within a second", {0, 200, 400, 700, 999}, {0}},
        {"exactly at the end of the window", {0, 1499, 1500}, {0, 1500}},
        {"spread out", {0, 1000, 1600}, {0, 1600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int64_t> runs;
        auto wrapped = throttle<>(std::function<void()>([&] { runs.push_back(now); }));
        for (int64_t t : c.calls) {
            now = 100000 + t;
            wrapped();
        }
        for (auto& r : runs) r -= 100000;
        EXPECT_EQ(runs, c.runs);
    }
}

TEST_F(ThrottleTest, WrappersOfOneCallbackAreIndependentAndPassArguments) {
    std::vector<std::string> scanned;
    std::function<void(std::string)> submit = [&](std::string code) { scanned.push_back(code); };
    auto first = throttle<std::string>(submit);
    auto second = throttle<std::string>(submit);
    first("A");
    second("B");
    first("C");
    second("D");
    now = 1500;
    first("E");
    EXPECT_EQ(scanned, (std::vector<std::string>{"A", "B", "E"}));
}

TEST(AppLifecycleListenerTest, JumpsWalkThroughTheStatesBetween) {
    std::vector<std::string> calls;
    auto note = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    AppLifecycleListener listener({.onResume = note("resume"),
                                   .onInactive = note("inactive"),
                                   .onHide = note("hide"),
                                   .onShow = note("show"),
                                   .onPause = note("pause"),
                                   .onRestart = note("restart"),
                                   .onDetach = note("detach")});
    listener.handleStateChange(AppLifecycleState::resumed);
    calls.clear();
    listener.handleStateChange(AppLifecycleState::paused);
    EXPECT_EQ(calls, (std::vector<std::string>{"inactive", "hide", "pause"}));
    calls.clear();
    listener.handleStateChange(AppLifecycleState::resumed);
    EXPECT_EQ(calls, (std::vector<std::string>{"restart", "show", "resume"}));
    calls.clear();
    listener.handleStateChange(AppLifecycleState::resumed);
    EXPECT_TRUE(calls.empty());
    listener.handleStateChange(AppLifecycleState::detached);
    EXPECT_EQ(calls, (std::vector<std::string>{"inactive", "hide", "pause", "detach"}));
}

class ObservingPage : public AppLifeCycleObserverMixin<BasePageState> {
public:
    ObservingPage() { initState(); }
    void release() { disposeLifeCycleListener(); }
    void disposeNow() { dispose(); }
    std::vector<std::string> calls;

protected:
    void onResumedLifeCycle() override { calls.push_back("resumed"); }
    void onPausedLifeCycle() override { calls.push_back("paused"); }
    void onDetachLifeCycle() override { calls.push_back("detach"); }
};

TEST(AppLifeCycleObserverMixinTest, PageHearsTheOperationsItOverrides) {
    ObservingPage page;
    ASSERT_NE(page.lifeCycleListener(), nullptr);
    page.lifeCycleListener()->handleStateChange(AppLifecycleState::inactive);  // wherever the application was
    page.calls.clear();
    page.lifeCycleListener()->handleStateChange(AppLifecycleState::resumed);
    page.lifeCycleListener()->handleStateChange(AppLifecycleState::detached);
    page.lifeCycleListener()->handleStateChange(AppLifecycleState::resumed);
    // hide, show and inactive do nothing by default.
    EXPECT_EQ(page.calls, (std::vector<std::string>{"resumed", "paused", "detach", "resumed"}));
    page.release();
    EXPECT_EQ(page.lifeCycleListener(), nullptr);
}

TEST(AppLifeCycleObserverMixinTest, DisposalReleasesTheBagThenTakesTheListenerOffOnWindowsAndMacOnly) {
    struct Case {
        LifeCycleDesktop desktop;
        bool removed;
    };
    const Case cases[] = {{LifeCycleDesktop::linuxOs, false},
                          {LifeCycleDesktop::windows, true},
                          {LifeCycleDesktop::macOs, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.desktop));
        setLifeCycleDesktop(c.desktop);
        ObservingPage page;
        bool bagReleased = false;
        page.disposeBag().add([&] {
            bagReleased = true;
            // the base page disposal comes first: the listener is still there
            EXPECT_NE(page.lifeCycleListener(), nullptr);
        });
        page.disposeNow();
        EXPECT_TRUE(bagReleased);
        EXPECT_EQ(page.lifeCycleListener() == nullptr, c.removed);
    }
    setLifeCycleDesktop(std::nullopt);
    // this build runs on Linux
    EXPECT_EQ(lifeCycleDesktop(), LifeCycleDesktop::linuxOs);
    EXPECT_FALSE(lifeCycleListenerRemovedOnDispose());
}

}  // namespace
}  // namespace core_module
