#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"
#include "pos_module/src/screen/payment_result/payment_result_state.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

class MemberRepository;
class OrderRepository;

// The logic of the payment result page: the receipt template, the member's points, the running
// note activity, the order's eTIMS state (polled every second until it is final) with its retry,
// and the order's note. Made only through create(): pending requests keep the cubit alive, and
// what they bring back after close is dropped.
class PaymentResultCubit : public core_module::BaseCubit<PaymentResultState>,
                           public std::enable_shared_from_this<PaymentResultCubit> {
public:
    static constexpr std::chrono::milliseconds kPollInterval{1000};

    struct Params {
        std::shared_ptr<zq_http_kit::ApiService> api;        // default: the one in DI
        std::shared_ptr<OrderRepository> orderRepository;    // default: DI's, else one over api
        std::shared_ptr<MemberRepository> memberRepository;  // default: DI's, else one over api
        core_module::PeriodicTimerFactory timerFactory;      // default: a Qt timer
        std::function<QDateTime()> now;                      // default: the device's clock
        std::function<QCoro::Task<bool>()> isReachable;      // default: the connection checker
        std::function<bool()> knownOffline;                  // default: the checker's last finding
        std::optional<bool> pointsEnabled;                   // default: POSRemoteConfigManager's
    };

    // Sets the initial state and starts the four loads.
    static std::shared_ptr<PaymentResultCubit> create(std::shared_ptr<PaymentDataSource> dataSource,
                                                      Params params = {});

    const std::shared_ptr<PaymentDataSource>& dataSource() const { return dataSource_; }
    bool isPolling() const { return static_cast<bool>(timer_); }
    // Whether one of the loads create() started is still on its way (a load may end with no new state).
    bool isLoading() const { return pendingLoads_ > 0; }

    QCoro::Task<> loadPoints();
    QCoro::Task<> loadActivityNote();
    // Shows "pushing" and (re)starts the polling; answers of earlier polls are dropped.
    void startPolling();
    // One poll. A tick while a poll is on its way is skipped.
    QCoro::Task<> refreshEtimsStatus();
    void cancelTimer();
    // Pushes the order to eTIMS again and restarts the polling.
    QCoro::Task<> pushEtims();
    QCoro::Task<> updateNote(std::string note);

    void close() override;

private:
    struct PassKey {};

public:
    PaymentResultCubit(PassKey, std::shared_ptr<PaymentDataSource> dataSource, Params params);

private:
    void startLoads();
    QCoro::Task<> countLoad(QCoro::Task<> load);
    QCoro::Task<> loadReceiptTemplate();
    QCoro::Task<> loadEtims();
    QCoro::Task<> poll(uint64_t generation);
    // The sale's server id, looked up by its number when the form has none yet.
    QCoro::Task<std::optional<int64_t>> findSaleId();
    QCoro::Task<> writeNote(std::string note);
    // True when the note went to a row of the local order table.
    QCoro::Task<bool> writeNoteLocally(const std::string& note);
    void onTick();
    bool pollStillCurrent(uint64_t generation) const;
    void update(const std::function<void(PaymentResultState&)>& change);

    std::shared_ptr<PaymentDataSource> dataSource_;
    Params params_;
    std::unique_ptr<core_module::PeriodicTimer> timer_;
    uint64_t pollGeneration_ = 0;  // moved on by every start and cancel of the polling
    bool pollInFlight_ = false;
    int pendingLoads_ = 0;
};

}  // namespace pos_module
