#pragma once

#include "data_module/src/domain/value_object/local_date_time.h"
#include "pos_module/src/manager/points_remote_config.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

namespace core_module {
class TimerService;
}
namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

// The server's clock and the store's points configuration, kept fresh for the cashier screens.
// Made by the POS dashboard, which sets up its timers and disposes it when it closes.
class POSRemoteConfigManager {
public:
    static constexpr std::chrono::seconds kPointsPollingInterval{60};
    static constexpr std::chrono::seconds kServerTimeInterval{300};

    POSRemoteConfigManager(std::shared_ptr<zq_http_kit::ApiService> api, core_module::TimerService& timers);
    ~POSRemoteConfigManager();
    POSRemoteConfigManager(const POSRemoteConfigManager&) = delete;
    POSRemoteConfigManager& operator=(const POSRemoteConfigManager&) = delete;

    // Registers "points_polling_task_id" and "kGetServerTimeId"; both run at once and then on
    // their intervals.
    void setUpTimers();
    // Unregisters both timer tasks. Rounds still waiting for the server finish harmlessly.
    void dispose();

    // The device's time moved by the last measured server offset.
    data_module::LocalDateTime serverNow() const;
    // The device's clock (localNow when empty); tests fix it.
    void setLocalClock(std::function<data_module::LocalDateTime()> clock);
    std::chrono::microseconds serverTimeOffset() const;
    PointsRemoteConfig pointsConfig() const;

    // Measures the server's clock and fires GetServerTimeEvent. A failed or unreadable answer
    // keeps the last measured offset (zero before the first).
    QCoro::Task<> syncServerTime();
    // A failed request keeps the previous configuration.
    QCoro::Task<> refreshPointsConfig();

private:
    struct State;
    static QCoro::Task<> syncServerTimeOf(std::shared_ptr<State> state);
    static QCoro::Task<> refreshPointsConfigOf(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
    core_module::TimerService& timers_;
    bool timersSetUp_ = false;
};

}  // namespace pos_module
