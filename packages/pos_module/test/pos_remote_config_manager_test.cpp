// The server clock and the points configuration of the POS, against the dev server, with the
// timer service's intervals shortened.
#include "pos_module/src/manager/pos_remote_config_manager.h"

#include "core_base/src/base/event_hub.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/points_config_entity.h"
#include "pos_module/src/manager/get_server_time_event.h"
#include "pos_module/test/http_answer_counter.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace pos_module {
namespace {

using namespace std::chrono_literals;
using pavu_test::await;
using ConfigJson = nlohmann::ordered_json;

// The same constants stage the faults and count the requests, so both sides of a test speak of the
// same route.
constexpr const char* kRemoteConfigTimePath = "/api/pos/posPull/serverTime";
constexpr const char* kRemoteConfigPointsPath = "/api/user/pointRule/switchAndDeductRule";

// A minute of the timer service lasts 10 ms here.
class RemoteConfigShortTimer : public core_module::PeriodicTimer {
public:
    // A QTimer ticks only while an event loop runs in its thread, so a test has to keep processing
    // events to see rounds go by.
    RemoteConfigShortTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
        // 60000 ms / 6000 = 10 ms. The integer division turns an interval under 6 seconds into 0,
        // which QTimer would fire on every pass of the event loop; the floor of 1 ms prevents
        // that.
        timer_.setInterval(std::chrono::milliseconds(std::max<int64_t>(1, interval.count() / 6000)));
        // The connection has no receiver object, so it lives exactly as long as timer_. Destroying
        // this object is what ends the ticks, and whatever the callback captured must live until
        // then.
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start();
    }

private:
    QTimer timer_;
};

// Has the signature the timer service takes as its factory. The fixture hands it to the service,
// so each periodic timer created through it runs at the shortened pace.
std::unique_ptr<core_module::PeriodicTimer> remoteConfigShortTimer(std::chrono::milliseconds interval,
                                                                   std::function<void()> tick) {
    return std::make_unique<RemoteConfigShortTimer>(interval, std::move(tick));
}

// The condition is tested before the clock and before events are processed, so one that already
// holds returns at once. False means that ten seconds passed without it, and callers turn that
// into a test failure.
bool remoteConfigSpinUntil(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000) return false;  // a guard against a hang
        pavu_test::awaitEvents();
    }
    return true;
}

// Wraps info in the reply form that counts as a success here: code is the string "1", not a
// number. A std::string passed as info becomes a quoted JSON string.
std::string remoteConfigEnvelope(const ConfigJson& info) {
    return ConfigJson{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// Seconds from b to a, as a real number.
double remoteConfigSecondsBetween(data_module::LocalDateTime a, data_module::LocalDateTime b) {
    // Positive when a is the later one: a server clock 90 s ahead gives about 90 with the server
    // time first. The double keeps fractions that whole seconds would cut off.
    return std::chrono::duration<double>(a - b).count();
}

// Records the time of each GetServerTimeEvent in order of arrival. The hub is reached through a
// static call, so the recorder hears events without knowing which manager fired them.
class RemoteConfigServerTimeEvents {
public:
    RemoteConfigServerTimeEvents() {
        // The listener captures this, so the recorder must stay at its address while subscribed.
        // The destructor cancels the subscription before times goes away.
        subscription_ = core_module::EventHub::on<GetServerTimeEvent>().listen(
            [this](const GetServerTimeEvent& event) { times.push_back(event.time); });
    }
    ~RemoteConfigServerTimeEvents() { subscription_.cancel(); }

    std::vector<data_module::LocalDateTime> times;

private:
    core_module::StreamSubscription subscription_;
};

// Joins a manager to a real HTTP client and the dev server. Members are destroyed in reverse order
// of declaration: events goes first, and timers outlives the manager that was given it.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        // A fatal failure here makes the test framework skip the test body but still run TearDown,
        // which copes with api and manager being null.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{answers});
        manager = std::make_unique<POSRemoteConfigManager>(api, timers);
    }
    void TearDown() override {
        // The manager goes before the server stops, so its timers can't start a round against a
        // closed port.
        manager.reset();
        api.reset();
        server.stop();
    }

    void answerServerTime(const std::string& text) {
        // Removes staged answers for both paths, not just this one, so only the new answer is in
        // force.
        server.clearFaults();
        server.addFault({.path = kRemoteConfigTimePath, .body = remoteConfigEnvelope(text)});
    }
    // One synchronisation; the event it fired.
    data_module::LocalDateTime sync() {
        // Counted before the call, because the event may fire while the synchronisation is still
        // being awaited. Waiting for more than this number then works whether it came early or
        // late.
        const auto before = events.times.size();
        await(manager->syncServerTime());
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. After a timeout the result is the previous event, or a default time if
        // none ever came.
        EXPECT_TRUE(remoteConfigSpinUntil([&] { return events.times.size() > before; }));
        return events.times.empty() ? data_module::LocalDateTime{} : events.times.back();
    }
    int requestsTo(const std::string& path) const {
        int count = 0;
        // The path must match exactly. The count covers what the server has logged since its
        // requests were last cleared.
        for (const auto& request : server.requests()) count += request.path == path ? 1 : 0;
        return count;
    }

    devserver::DevServer server;
    std::shared_ptr<testing::HttpAnswerCounter> answers = std::make_shared<testing::HttpAnswerCounter>();
    std::shared_ptr<zq_http_kit::ApiService> api;
    core_module::TimerService timers{remoteConfigShortTimer};
    std::unique_ptr<POSRemoteConfigManager> manager;
    RemoteConfigServerTimeEvents events;
};

TEST_F(RemoteConfigTest, AServerClockAheadMovesServerNowAndTheEvent) {
    const QDateTime ahead = QDateTime::currentDateTime().addSecs(90);
    // Five spellings of one instant. If it is 12:00:00 in UTC, the last two read 15:00:00+03:00
    // and 06:30:00-05:30; taking those digits as local time would be hours off on most devices.
    const std::pair<const char*, QString> forms[] = {
        {"local, no offset", ahead.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))},
        {"local, a blank for T", ahead.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))},
        {"UTC with Z", ahead.toUTC().toString(Qt::ISODate)},
        {"an offset of +03:00", ahead.toOffsetFromUtc(3 * 3600).toString(Qt::ISODate)},
        {"an offset of -05:30", ahead.toOffsetFromUtc(-(5 * 3600 + 1800)).toString(Qt::ISODate)},
    };
    for (const auto& [name, text] : forms) {
        SCOPED_TRACE(std::string(name) + ": " + text.toStdString());
        answerServerTime(text.toStdString());
        const auto eventTime = sync();
        // The tolerance of 3 s absorbs the time spent on the request and the fraction of a second
        // that the forms without milliseconds drop.
        EXPECT_NEAR(remoteConfigSecondsBetween(manager->serverNow(), data_module::localNow()), 90, 3);
        EXPECT_NEAR(std::chrono::duration<double>(manager->serverTimeOffset()).count(), 90, 3);
        // Listeners must get the corrected server time, not the device's, so the event is checked
        // apart from the manager's getters.
        EXPECT_NEAR(remoteConfigSecondsBetween(eventTime, data_module::localNow()), 90, 3);
    }
}

TEST_F(RemoteConfigTest, WithoutAReadableAnswerTheDeviceClockHoldsUntilTheFirstSuccess) {
    // Three ways to get no time: text that can't be read, an HTTP error, and a success whose info
    // is null. They run in turn on one manager, which has no measurement to fall back on.
    const std::function<void()> failures[] = {
        [this] { answerServerTime("not a time"); },
        [this] {
            server.clearFaults();
            server.addFault({.path = kRemoteConfigTimePath, .status = 500, .body = "down"});
        },
        [this] {
            server.clearFaults();
            server.addFault(
                {.path = kRemoteConfigTimePath, .body = R"({"code":"1","message":"ok","info":null})"});
        },
    };
    for (const auto& fail : failures) {
        fail();
        // sync() waits for an event, so this also requires a failed round to fire one, carrying
        // the device time.
        const auto eventTime = sync();
        // Compared exactly: an offset never measured is zero, while a measured one would carry at
        // least a trace of delay.
        EXPECT_EQ(manager->serverTimeOffset(), 0us);
        EXPECT_NEAR(remoteConfigSecondsBetween(eventTime, data_module::localNow()), 0, 3);
    }
}

TEST_F(RemoteConfigTest, AFailedRoundKeepsTheOffsetMeasuredLast) {
    answerServerTime(QDateTime::currentDateTime().addSecs(90).toString(Qt::ISODate).toStdString());
    sync();
    // Kept to compare exactly after the failures below. A tolerance would not tell a kept offset
    // from one measured again.
    const auto measured = manager->serverTimeOffset();
    ASSERT_NEAR(std::chrono::duration<double>(measured).count(), 90, 3);

    server.clearFaults();
    server.addFault({.path = kRemoteConfigTimePath, .status = 503, .body = "away"});
    auto eventTime = sync();
    EXPECT_EQ(manager->serverTimeOffset(), measured);
    // The failed round still announces a time, built from the kept offset: about 90 s ahead, not
    // the bare device time.
    EXPECT_NEAR(remoteConfigSecondsBetween(eventTime, data_module::localNow()), 90, 3);

    answerServerTime("garbage");
    eventTime = sync();
    EXPECT_EQ(manager->serverTimeOffset(), measured);
    EXPECT_NEAR(remoteConfigSecondsBetween(eventTime, data_module::localNow()), 90, 3);

    // a new measurement replaces it, behind as well as ahead
    answerServerTime(QDateTime::currentDateTime().addSecs(-30).toString(Qt::ISODate).toStdString());
    sync();
    // Adding the new measurement to the old would give 90 - 30 = 60, far outside the range around
    // -30.
    EXPECT_NEAR(std::chrono::duration<double>(manager->serverTimeOffset()).count(), -30, 3);
}

TEST_F(RemoteConfigTest, BothTimersRunAtOnceAndAreGoneAfterDisposal) {
    manager->setUpTimers();
    EXPECT_TRUE(timers.isRegistered(core_module::timer_keys::pointsPolling));
    EXPECT_TRUE(timers.isRegistered(core_module::timer_keys::serverTime));
    EXPECT_TRUE(timers.hasPointsPolling());
    // the first rounds started at registration
    ASSERT_TRUE(remoteConfigSpinUntil(
        [&] { return requestsTo(kRemoteConfigTimePath) >= 1 && requestsTo(kRemoteConfigPointsPath) >= 1; }));
    // A request seen by the server is not yet an answer applied by the manager, hence a second
    // wait for the points switch to come on.
    ASSERT_TRUE(remoteConfigSpinUntil([&] { return manager->pointsConfig().pointsEnabled; }));
    // and then on their (shortened) intervals
    ASSERT_TRUE(remoteConfigSpinUntil(
        [&] { return requestsTo(kRemoteConfigTimePath) >= 3 && requestsTo(kRemoteConfigPointsPath) >= 3; }));

    // a manager that set nothing up leaves the running one's timers alone when it goes
    std::make_unique<POSRemoteConfigManager>(api, timers).reset();
    // Both managers use the same service and the same keys. Cleaning up by key without regard to
    // who registered it would have stopped this timer.
    EXPECT_TRUE(timers.isRunning(core_module::timer_keys::serverTime));

    // Disposal must end the timers while the manager object itself still exists; TearDown destroys
    // it later.
    manager->dispose();
    EXPECT_FALSE(timers.isRegistered(core_module::timer_keys::pointsPolling));
    EXPECT_FALSE(timers.isRegistered(core_module::timer_keys::serverTime));
    EXPECT_FALSE(timers.isRunning(core_module::timer_keys::serverTime));
    // rounds already sent may still land: each has its answer first
    ASSERT_TRUE(remoteConfigSpinUntil([&] { return answers->answered == answers->sent; }));
    // Cleared only once the counts agree, or a late round from before disposal would be logged as
    // a new one.
    server.clearRequests();
    const int asked = answers->sent;
    // a timer of the longer interval, started now, ticks twice only after a timer of either
    // interval left running would have started its next round
    int probeTicks = 0;
    // Built with the same class, so it is shortened by the same factor. If its interval is T, a
    // leftover timer of at most T is due within T, while the second probe tick comes at about 2T.
    // Declared after probeTicks, it is destroyed before the counter its callback refers to.
    RemoteConfigShortTimer probe(POSRemoteConfigManager::kServerTimeInterval,
                                 [&probeTicks] { ++probeTicks; });
    ASSERT_TRUE(remoteConfigSpinUntil([&] { return probeTicks >= 2; }));
    ASSERT_TRUE(remoteConfigSpinUntil([&] { return answers->answered == answers->sent; }));
    // Checked from both ends: the client sent nothing more, and the server logged nothing on
    // either path.
    EXPECT_EQ(answers->sent, asked);
    EXPECT_EQ(requestsTo(kRemoteConfigTimePath), 0);
    EXPECT_EQ(requestsTo(kRemoteConfigPointsPath), 0);
}

TEST_F(RemoteConfigTest, APointsRefreshReplacesTheConfigurationAndAFailureKeepsIt) {
    EXPECT_EQ(manager->pointsConfig(), PointsRemoteConfig{});
    await(manager->refreshPointsConfig());
    // A copy taken by value, so later refreshes can't change what they are compared with.
    const auto seeded = manager->pointsConfig();
    EXPECT_TRUE(seeded.pointsEnabled);
    EXPECT_EQ(seeded.earnRuleId, 11);
    EXPECT_EQ(seeded.deductRuleId, 12);
    EXPECT_EQ(seeded.pointsPerDeductUnit, 100);
    EXPECT_EQ(seeded.amountPerPoint, 10);

    server.addFault({.path = kRemoteConfigPointsPath, .status = 500, .body = "down"});
    await(manager->refreshPointsConfig());
    EXPECT_EQ(manager->pointsConfig(), seeded);

    server.clearFaults();
    // Here the refusal is in the body's code, not in an HTTP error status. Its info is null, just
    // as in the success further down, so the code alone decides between keeping and clearing the
    // configuration.
    server.addFault(
        {.path = kRemoteConfigPointsPath, .body = R"({"code":"40001","message":"no","info":null})"});
    await(manager->refreshPointsConfig());
    EXPECT_EQ(manager->pointsConfig(), seeded);

    // a success without "info" is a configuration without points
    server.clearFaults();
    server.addFault({.path = kRemoteConfigPointsPath, .body = R"({"code":"1","message":"ok","info":null})"});
    await(manager->refreshPointsConfig());
    EXPECT_EQ(manager->pointsConfig(), PointsRemoteConfig{});
}

// Takes the same way as a reply's info: JSON to entity to configuration. Malformed JSON throws in
// parse, so a typo in a test's text fails loudly.
PointsRemoteConfig pointsConfigOf(const char* json) {
    return PointsRemoteConfig::fromEntity(
        data_module::fromJsonAsT<data_module::PointsConfigEntity>(ConfigJson::parse(json)));
}

TEST(PointsRemoteConfigTest, PointsPerDeductUnit) {
    struct Case {
        const char* deductRule;
        int64_t expected;
    };
    // The unit is pointsRequired divided by deductibleAmount, cut to a whole number: 250 / 2 =
    // 125, 100 / 0.3 = 333.33 gives 333, and -7 / 2 = -3.5 gives -3, where rounding down would
    // give -4. A missing or zero amount gives 0 instead of a division by zero, and missing points
    // give 0 too.
    const Case cases[] = {
        {R"({"ruleId":12,"pointsRequired":100,"deductibleAmount":1.00})", 100},
        {R"({"ruleId":12,"pointsRequired":150,"deductibleAmount":1.00})", 150},
        {R"({"ruleId":12,"pointsRequired":100,"deductibleAmount":0})", 0},
        {R"({"ruleId":12,"pointsRequired":100})", 0},
        {R"({"ruleId":12,"deductibleAmount":2})", 0},
        {R"({"ruleId":12,"pointsRequired":100,"deductibleAmount":0.3})", 333},  // cut, not rounded
        {R"({"ruleId":12,"pointsRequired":250,"deductibleAmount":2})", 125},
        {R"({"ruleId":12,"pointsRequired":-7,"deductibleAmount":2})", -3},  // toward zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deductRule);
        // The rule is spliced in as raw JSON, so it becomes a nested object and not a string.
        const std::string json =
            std::string(R"({"pointsEnabled":true,"deductOrderRule":)") + c.deductRule + "}";
        EXPECT_EQ(pointsConfigOf(json.c_str()).pointsPerDeductUnit, c.expected);
    }
}

TEST(PointsRemoteConfigTest, FieldsWithAndWithoutEachRule) {
    auto both = pointsConfigOf(
        R"({"pointsEnabled":true,"productProfitMarginRuleEnable":true,)"
        R"("orderRule":{"ruleId":11,"amountPerPoint":10.5,"pointsThreshold":200,"pointsThresholdEnabled":true},)"
        R"("deductOrderRule":{"ruleId":12,"pointsRequired":100,"deductibleAmount":1}})");
    EXPECT_TRUE(both.pointsEnabled);
    EXPECT_TRUE(both.earnRuleActive);
    EXPECT_TRUE(both.pointsThresholdEnabled);
    EXPECT_EQ(both.pointsPerDeductUnit, 100);
    // The fraction survives here, unlike in the points per unit, which are whole.
    EXPECT_EQ(both.amountPerPoint, 10.5);
    EXPECT_EQ(both.pointsThreshold, 200);
    EXPECT_TRUE(both.productProfitMarginRuleEnable);
    EXPECT_EQ(both.earnRuleId, 11);
    EXPECT_EQ(both.deductRuleId, 12);
    EXPECT_TRUE(both.hasEarnRule);
    EXPECT_TRUE(both.hasDeductRule);

    // Ids are optional, so an absent rule shows as nullopt and can't be confused with a rule whose
    // id is 0. The unit falls back to plain 0.
    auto noDeduct = pointsConfigOf(R"({"pointsEnabled":true,"orderRule":{"ruleId":11}})");
    EXPECT_TRUE(noDeduct.pointsEnabled);
    EXPECT_FALSE(noDeduct.hasDeductRule);
    EXPECT_EQ(noDeduct.deductRuleId, std::nullopt);
    EXPECT_EQ(noDeduct.pointsPerDeductUnit, 0);
    EXPECT_TRUE(noDeduct.hasEarnRule);

    // The presence of a rule doesn't depend on the points switch: with points off, and with
    // nothing in the rule but its id, the deduction rule still counts as there.
    auto noEarn = pointsConfigOf(R"({"pointsEnabled":false,"deductOrderRule":{"ruleId":12}})");
    EXPECT_FALSE(noEarn.hasEarnRule);
    EXPECT_FALSE(noEarn.earnRuleActive);
    EXPECT_FALSE(noEarn.pointsThresholdEnabled);
    EXPECT_EQ(noEarn.amountPerPoint, 0);
    EXPECT_EQ(noEarn.pointsThreshold, 0);
    EXPECT_EQ(noEarn.earnRuleId, std::nullopt);
    EXPECT_TRUE(noEarn.hasDeductRule);

    // an earning rule without an id is there but not active
    auto earnWithoutId = pointsConfigOf(R"({"orderRule":{"amountPerPoint":5}})");
    EXPECT_TRUE(earnWithoutId.hasEarnRule);
    EXPECT_FALSE(earnWithoutId.earnRuleActive);
    EXPECT_FALSE(earnWithoutId.pointsEnabled);

    // An empty object and no entity at all both end at the default, the same value a manager
    // starts with.
    EXPECT_EQ(pointsConfigOf("{}"), PointsRemoteConfig{});
    EXPECT_EQ(PointsRemoteConfig::fromEntity(std::nullopt), PointsRemoteConfig{});
}

TEST(PointsRemoteConfigTest, OnlyATrueFlagTurnsTheThresholdOn) {
    // Each value is pasted unquoted into the JSON, so the third is a string holding the word true
    // and the fourth a number. Neither is converted to a boolean, and neither may make the
    // conversion fail.
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"false", false}, {R"("true")", false}, {"1", false}, {"null", false},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        const std::string json =
            std::string(R"({"orderRule":{"ruleId":11,"pointsThresholdEnabled":)") + value + "}}";
        EXPECT_EQ(pointsConfigOf(json.c_str()).pointsThresholdEnabled, expected);
    }
}

}  // namespace
}  // namespace pos_module
