/*
 * Drives the connection checker with a scripted name lookup, a connectivity signal fired by hand
 * and a pause flag, and with real GETs to the fixture's server where a URL decides. The fixture's
 * options() hands these to the checker, which then shares them with the test: changing the script
 * or the flag while the checker runs changes what its next check meets. State changes are counted
 * through a signal spy, so a repeated state shows up as a missing or an extra broadcast. Waits
 * poll for a condition and turn the event loop, which the checker's timers need to run.
 */
#include "zq_http_kit/test/http_fixture.h"

#include "tests/support/event_wait.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zq_http_kit/src/connectivity_client.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <deque>

namespace zq_http_kit::testing {
namespace {

using namespace std::chrono_literals;
using Lookup = ConnectionCheckerService::LookupOutcome;

// The name lookup, scripted: each call takes the next planned answer (or the standing one).
struct LookupScript {
    struct Step {
        Lookup outcome;
        Duration delay;
    };
    // Answers every call once planned is empty, timer re-checks included, so a test switches the
    // internet off or on by changing this one value.
    Lookup standing = Lookup::found;
    std::deque<Step> planned;
    int calls = 0;
};

// The script is taken by value: the coroutine keeps its own share of it across the wait, even when
// the checker and its lookup function are gone by then. Steps are handed out before the wait, so
// overlapping lookups get them in the order of their calls, not of their endings.
QCoro::Task<Lookup> scriptedLookup(std::shared_ptr<LookupScript> script) {
    ++script->calls;
    LookupScript::Step step{script->standing, 0ms};
    if (!script->planned.empty()) {
        step = script->planned.front();
        script->planned.pop_front();
    }
    // A zero delay skips the timer, so such a lookup ends without a turn of the event loop.
    if (step.delay.count() > 0) co_await QCoro::sleepFor(step.delay);
    co_return step.outcome;
}

// Emits the base class's signal on demand. It declares no signal or slot of its own, so it needs
// no Q_OBJECT.
class ManualConnectivity : public ConnectivityClient {
public:
    void change() { Q_EMIT connectivityChanged(); }
};

class ConnectionCheckerTest : public HttpTest {
protected:
    // The default target has a host and no URL, so the scripted lookup decides. Tests that need a
    // GET pass targets with a URL.
    ConnectionCheckerService::Options options(std::vector<ConnectionCheckerService::ProbeTarget> targets = {
                                                  {"primary", ""}}) {
        ConnectionCheckerService::Options o;
        o.targets = std::move(targets);
        // Captures the script's shared pointer, not the fixture, and ignores the host and the
        // time-out it is given: how long a lookup takes is up to the script's delay alone.
        o.lookup = [script = script](std::string, Duration) { return scriptedLookup(script); };
        o.recheckInterval = 50ms;
        o.probeTimeout = 300ms;
        o.connectivity = connectivity;
        // Reads the flag at each call, so a test can pause a running checker. It captures the
        // fixture, which must outlive the checker; checkers are locals of the test bodies and go
        // first.
        o.isPaused = [this] { return paused; };
        return o;
    }
    // Starts from the origin, not the base URL, so paths must bring their own /api.
    std::string url(const std::string& path) const { return server.origin() + path; }

    std::shared_ptr<LookupScript> script = std::make_shared<LookupScript>();
    std::shared_ptr<ManualConnectivity> connectivity = std::make_shared<ManualConnectivity>();
    bool paused = false;
};

// The fixture's options() replaces both times and the targets, so its tests would not notice a
// changed default.
TEST(ConnectionCheckerDefaults, FiveSecondRecheckAndBoundedProbes) {
    const ConnectionCheckerService::Options defaults;
    EXPECT_EQ(defaults.recheckInterval, 5s);
    EXPECT_EQ(defaults.probeTimeout, 5s);
    EXPECT_EQ(defaults.targets.size(), 2u);
}

TEST_F(ConnectionCheckerTest, OnlineAtStartBroadcastsNothing) {
    ConnectionCheckerService checker(options());
    QSignalSpy changes(&checker, &ConnectionCheckerService::statusChanged);
    // Connected is the assumed state before any check, which is why a first check that succeeds
    // has no change to broadcast.
    EXPECT_TRUE(checker.isConnected());
    EXPECT_TRUE(await(checker.check()));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(checker.isRechecking());
}

TEST_F(ConnectionCheckerTest, OfflineRechecksUntilTheInternetIsBack) {
    ConnectionCheckerService checker(options());
    QSignalSpy changes(&checker, &ConnectionCheckerService::statusChanged);
    script->standing = Lookup::empty;
    // This is lookup call 1, so the wait for 4 calls below needs three re-checks by the timer.
    EXPECT_FALSE(await(checker.check()));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(changes[0][0].toBool());
    EXPECT_TRUE(checker.isRechecking());

    // The timer keeps checking; the unchanged state is not broadcast again.
    QTRY_VERIFY_WITH_TIMEOUT(script->calls >= 4, 10000);
    EXPECT_EQ(changes.count(), 1);

    script->standing = Lookup::found;
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 2, 10000);
    EXPECT_TRUE(changes[1][0].toBool());
    EXPECT_TRUE(checker.isConnected());
    EXPECT_FALSE(checker.isRechecking());
}

TEST_F(ConnectionCheckerTest, PausedApplicationWaitsForAConnectivityChange) {
    ConnectionCheckerService checker(options());
    QSignalSpy changes(&checker, &ConnectionCheckerService::statusChanged);
    script->standing = Lookup::empty;
    await(checker.check());
    paused = true;
    // Set while paused: a single tick that got through would find the internet and end the offline
    // state, so the checks below would show it as well as the call count.
    script->standing = Lookup::found;
    const int callsWhilePaused = script->calls;
    // several ticks of the 50 ms timer: one of the same interval started now ticks five times
    int probeTicks = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { ++probeTicks; });
    probe.start(50ms);
    QTRY_VERIFY_WITH_TIMEOUT(probeTicks >= 5, 10000);
    EXPECT_EQ(script->calls, callsWhilePaused);
    EXPECT_FALSE(checker.isConnected());
    EXPECT_TRUE(checker.isRechecking());  // ticks do nothing, the timer runs on

    // The flag is still true here: the signal alone must start a check, without waiting for the
    // application to resume.
    connectivity->change();
    QTRY_VERIFY_WITH_TIMEOUT(checker.isConnected(), 10000);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_FALSE(checker.isRechecking());
}

// A slow probe that started first must not overwrite what a newer check found.
TEST_F(ConnectionCheckerTest, StaleResultDoesNotOverwriteANewerOne) {
    ConnectionCheckerService checker(options());
    // The first call gets found after 400 ms, the second empty at once. The two checks below must
    // therefore start in this order, slow before fast.
    script->planned = {{Lookup::found, 400ms}, {Lookup::empty, 0ms}};
    script->standing = Lookup::empty;  // the re-checks that follow agree with the newer check
    auto slow = checker.check();
    auto fast = checker.check();
    EXPECT_FALSE(await(std::move(fast)));
    EXPECT_FALSE(checker.isConnected());
    // Its own lookup was planned to find the internet, yet the late check must answer with the
    // newer state.
    EXPECT_FALSE(await(std::move(slow)));
    EXPECT_FALSE(checker.isConnected());
}

// When the name lookup fails at the socket level, a GET decides; with time-outs a
// hanging host is unreachable instead of a probe that never ends.
TEST_F(ConnectionCheckerTest, FallbackRequestDecidesAfterAFailedLookup) {
    server.addFault({.path = "/hang", .hold = true});  // answered only after the probe's time-out
    struct Case {
        const char* name;
        std::vector<ConnectionCheckerService::ProbeTarget> targets;
        bool reachable;
    };
    // Only a successful answer counts: a 404 proves that a server is there and is still
    // unreachable. One reachable target is enough, as the last case shows, where the first gives
    // 404 and the second 200.
    const Case cases[] = {
        {"answer 200", {{"a", url("/api/__dev/echo")}}, true},
        {"answer 404", {{"a", url("/api/nothing")}}, false},
        {"refused", {{"a", "http://127.0.0.1:" + std::to_string(closedPort())}}, false},
        {"hanging", {{"a", url("/hang")}}, false},
        {"second target", {{"a", url("/api/nothing")}, {"b", url("/api/__dev/echo")}}, true},
    };
    // This outcome, unlike empty, sends the checker on to the target's URL.
    script->standing = Lookup::socketError;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionCheckerService checker(options(c.targets));
        EXPECT_EQ(await(checker.hasInternet()), c.reachable);
    }
}

// Settings come in layers: the built-in targets, then the instance defaults, then the environment.
// The last two belong to the whole process, so the test puts them back at its end. It uses EXPECT
// throughout, since a failing ASSERT would return before that and leak them into later tests.
TEST(ConnectionCheckerSettings, TheProbeSettingNamesHostsAndUrlsAndDefaultsToThePublicHosts) {
    using Target = ConnectionCheckerService::ProbeTarget;
    struct Case {
        const char* text;
        std::vector<Target> targets;
    };
    const Case cases[] = {
        {"", {}},
        {" , ,", {}},
        {"probe.example", {{"probe.example", ""}}},
        {" http://127.0.0.1:18080/api , backup.example",
         {{"", "http://127.0.0.1:18080/api"}, {"backup.example", ""}}},
        {"HTTPS://status.example/ok", {{"", "HTTPS://status.example/ok"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConnectionCheckerService::targetsFromText(QString::fromUtf8(c.text)), c.targets);
    }

    // Saved before the unset below. qgetenv gives a null array for a variable that is not set and
    // an empty one for a variable set to nothing; the isNull() checks at the end rely on that
    // difference.
    const QByteArray savedProbes = qgetenv("PAVU_CONNECTIVITY_PROBES");
    const QByteArray savedOnline = qgetenv("PAVU_CONNECTIVITY_ONLINE_CHECK_MS");
    qunsetenv("PAVU_CONNECTIVITY_PROBES");
    qunsetenv("PAVU_CONNECTIVITY_ONLINE_CHECK_MS");
    EXPECT_EQ(ConnectionCheckerService::instanceSettings().targets,
              ConnectionCheckerService::defaultTargets());
    EXPECT_EQ(ConnectionCheckerService::instanceSettings().onlineCheckInterval, 0ms);
    EXPECT_EQ(ConnectionCheckerService::defaultTargets().size(), 2u);

    // a flavor's defaults, and the settings over them
    ConnectionCheckerService::setInstanceDefaults(
        {.targets = {{"", "http://127.0.0.1:18080/api"}}, .onlineCheckInterval = 2000ms});
    EXPECT_EQ(ConnectionCheckerService::instanceSettings().targets,
              (std::vector<Target>{{"", "http://127.0.0.1:18080/api"}}));
    EXPECT_EQ(ConnectionCheckerService::instanceSettings().onlineCheckInterval, 2000ms);
    qputenv("PAVU_CONNECTIVITY_PROBES", "probe.example");
    // A 0 that is set counts as a value: it replaces the 2000 ms above instead of falling back to
    // it.
    qputenv("PAVU_CONNECTIVITY_ONLINE_CHECK_MS", "0");
    EXPECT_EQ(ConnectionCheckerService::instanceSettings().targets,
              (std::vector<Target>{{"probe.example", ""}}));
    EXPECT_EQ(ConnectionCheckerService::instanceSettings().onlineCheckInterval, 0ms);

    ConnectionCheckerService::setInstanceDefaults({});
    if (savedProbes.isNull())
        qunsetenv("PAVU_CONNECTIVITY_PROBES");
    else
        qputenv("PAVU_CONNECTIVITY_PROBES", savedProbes);
    if (savedOnline.isNull())
        qunsetenv("PAVU_CONNECTIVITY_ONLINE_CHECK_MS");
    else
        qputenv("PAVU_CONNECTIVITY_ONLINE_CHECK_MS", savedOnline);
}

// The API server named by its URL: no name lookup, a GET decides; the online checks notice it
// stopping, the offline re-checks its return.
TEST_F(ConnectionCheckerTest, AServerNamedByItsUrlIsFollowedThroughItsStopAndItsReturn) {
    // Remembered before the stop, because the checker's URL holds this port and the server must
    // return on the same one.
    const int port = server.port();
    auto o = options(ConnectionCheckerService::targetsFromText(QString::fromStdString(url("/api"))));
    o.onlineCheckInterval = 50ms;
    ConnectionCheckerService checker(o);
    QSignalSpy changes(&checker, &ConnectionCheckerService::statusChanged);
    EXPECT_TRUE(checker.isWatchingOnline());
    EXPECT_TRUE(await(checker.check()));

    // The test asks for no further check, so only the checker's own 50 ms online checks can notice
    // the stop.
    server.stop();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return changes.count() == 1; }));
    EXPECT_FALSE(changes[0][0].toBool());
    EXPECT_FALSE(checker.isConnected());
    EXPECT_TRUE(checker.isRechecking());
    // The two kinds of repeated check take turns: online checks while connected, re-checks while
    // not.
    EXPECT_FALSE(checker.isWatchingOnline());

    ASSERT_EQ(server.start(port), port);
    ASSERT_TRUE(pavu_test::spinUntil([&] { return changes.count() == 2; }));
    EXPECT_TRUE(changes[1][0].toBool());
    EXPECT_TRUE(checker.isConnected());
    EXPECT_FALSE(checker.isRechecking());
    EXPECT_TRUE(checker.isWatchingOnline());
    EXPECT_EQ(script->calls, 0);  // a name lookup would find 127.0.0.1 whether the server runs or not
}

}  // namespace
}  // namespace zq_http_kit::testing
