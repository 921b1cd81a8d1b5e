/*
 * Keeps the server's clock offset and the store's points configuration current by asking the
 * server on two timers. Both live in a State that the manager shares with the static coroutines
 * doing the requests, so the public calls and the timer callbacks run the same code. Getters read
 * whatever the last usable answer left there and do not wait for the network. setUpTimers must run
 * before anything is polled, and dispose, also called by the destructor, undoes it. Every clock
 * measurement ends in a GetServerTimeEvent, whether the server answered or not.
 */
#include "pos_module/src/manager/pos_remote_config_manager.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/points_config_entity.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/manager/get_server_time_event.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <QDate>

namespace pos_module {

// Held by the manager and by each running round. A round that outlives the manager writes into
// this object and not into a destroyed manager.
struct POSRemoteConfigManager::State {
    std::shared_ptr<zq_http_kit::ApiService> api;
    // Server time minus device time: positive when the device runs behind. Zero until the first
    // readable answer, so serverNow then equals the device's time.
    std::chrono::microseconds serverTimeOffset{0};
    PointsRemoteConfig pointsConfig;
    std::function<data_module::LocalDateTime()> localClock;

    data_module::LocalDateTime localTime() const {
        return localClock ? localClock() : data_module::localNow();
    }
};

namespace {

// Floors to whole days first, as year_month_day takes days only: 2024-03-05 23:59 gives
// "2024-03-05". The result goes into a log line only.
QString remoteConfigDayText(data_module::LocalDateTime time) {
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day day{days};
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())))
        .toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

POSRemoteConfigManager::POSRemoteConfigManager(std::shared_ptr<zq_http_kit::ApiService> api,
                                               core_module::TimerService& timers)
    : state_(std::make_shared<State>()), timers_(timers) {
    state_->api = std::move(api);
}

POSRemoteConfigManager::~POSRemoteConfigManager() {
    dispose();
}

void POSRemoteConfigManager::setUpTimers() {
    timersSetUp_ = true;
    // the tasks hold the state, not the manager: a round may outlive it
    const std::weak_ptr<State> weak = state_;
    core_module::TimerTask points;
    points.key = core_module::timer_keys::pointsPolling;
    points.interval = kPointsPollingInterval;
    points.autoStart = true;
    points.runImmediately = true;
    points.callback = [weak]() -> QCoro::Task<> {
        // The locked pointer moves into the coroutine's parameter, which keeps the State alive
        // until the round ends. The callback is itself no coroutine, so nothing reads its capture
        // after it returns. When the State is gone, a task that ends at once is returned, since
        // the timer still expects one.
        if (auto state = weak.lock()) return refreshPointsConfigOf(std::move(state));
        return []() -> QCoro::Task<> { co_return; }();
    };
    timers_.registerTask(std::move(points));

    core_module::TimerTask serverTime;
    serverTime.key = core_module::timer_keys::serverTime;
    serverTime.interval = kServerTimeInterval;
    serverTime.autoStart = true;
    serverTime.runImmediately = true;
    serverTime.callback = [weak]() -> QCoro::Task<> {
        if (auto state = weak.lock()) return syncServerTimeOf(std::move(state));
        return []() -> QCoro::Task<> { co_return; }();
    };
    timers_.registerTask(std::move(serverTime));
}

void POSRemoteConfigManager::dispose() {
    // a manager that never set its timers up leaves alone those of the one that did
    if (!timersSetUp_) return;
    // Cleared first, so that the destructor's call after an explicit dispose returns early and
    // does not unregister tasks that another manager has registered under the same keys since.
    timersSetUp_ = false;
    if (timers_.hasPointsPolling()) timers_.unregister(core_module::timer_keys::pointsPolling);
    timers_.unregister(core_module::timer_keys::serverTime);
}

data_module::LocalDateTime POSRemoteConfigManager::serverNow() const {
    // With an offset of +90 s, a device showing 10:00:00 gives 10:01:30.
    return state_->localTime() + state_->serverTimeOffset;
}

void POSRemoteConfigManager::setLocalClock(std::function<data_module::LocalDateTime()> clock) {
    // Changes serverNow at once, but the stored offset was measured against the former clock and
    // stays until the next sync.
    state_->localClock = std::move(clock);
}

std::chrono::microseconds POSRemoteConfigManager::serverTimeOffset() const {
    return state_->serverTimeOffset;
}

PointsRemoteConfig POSRemoteConfigManager::pointsConfig() const {
    return state_->pointsConfig;
}

QCoro::Task<> POSRemoteConfigManager::syncServerTime() {
    // Passes the shared pointer by value, so the returned task does not depend on this manager
    // staying alive.
    return syncServerTimeOf(state_);
}

QCoro::Task<> POSRemoteConfigManager::refreshPointsConfig() {
    return refreshPointsConfigOf(state_);
}

QCoro::Task<> POSRemoteConfigManager::syncServerTimeOf(std::shared_ptr<State> state) {
    auto request = getServerTime(*state->api);
    const auto answer = co_await std::move(request);
    // Read once, after the answer arrived: the offset and the fired event must rest on the same
    // moment.
    const auto localTime = state->localTime();
    // A success without a value counts as unanswered too, so the dereference below is reached only
    // with a text to parse.
    const bool answered = answer.isRight() && answer.right().has_value();
    std::optional<data_module::LocalDateTime> serverTime;
    if (!answered) {
        core_module::app_log::info(QStringLiteral("服务器时间获取不到，使用本地时间 ") +
                                   remoteConfigDayText(localTime));
    } else {
        core_module::app_log::info(QStringLiteral("获取服务器时间 ") +
                                   QString::fromStdString(*answer.right()));
        serverTime = data_module::parseIsoDateTime(*answer.right());
    }
    // a missing or unreadable answer keeps the offset measured last, so a wrong device clock is not
    // taken over while the server cannot be reached
    if (serverTime) state->serverTimeOffset = *serverTime - localTime;
    // If the server says 12:00:05 at local 12:00:00, the offset becomes 5 s and the event carries
    // 12:00:05. If the next round fails at local 12:05:00, the event carries 12:05:05.
    core_module::EventHub::fire(GetServerTimeEvent{serverTime.value_or(localTime + state->serverTimeOffset)});
}

QCoro::Task<> POSRemoteConfigManager::refreshPointsConfigOf(std::shared_ptr<State> state) {
    auto builder = state->api->get<data_module::PointsConfigEntity>("/user/pointRule/switchAndDeductRule");
    builder.converter(&data_module::fromJsonAsT<data_module::PointsConfigEntity>);
    auto request = builder.execute();
    const auto answer = co_await std::move(request);
    // Only a failed request leaves early. A success without an entity goes on, and fromEntity
    // turns it into the default configuration, which replaces the earlier one.
    if (answer.isLeft()) co_return;
    state->pointsConfig = PointsRemoteConfig::fromEntity(answer.right());
}

}  // namespace pos_module
