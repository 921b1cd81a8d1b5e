#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/vo/pay_online_vo.h"
#include "pos_module/src/api/online_payment_api.h"
#include "pos_module/src/screen/online_payment/bloc/online_payment_clock.h"
#include "pos_module/src/screen/online_payment/bloc/online_payment_event.h"
#include "pos_module/src/screen/online_payment/bloc/online_payment_state.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {
struct OnlinePaymentEntity;
}

namespace pos_module {

// Creates one online payment, follows its status and takes the cashier's decision when it stays
// open. It never creates twice: once the create went out, a payment without a known id is left to
// the cashier. Made only through create(): a pending wait or request keeps the bloc alive, so that
// what arrives after close is dropped by the bloc instead of reaching freed memory.
class OnlinePaymentBloc : public core_module::BaseBloc<OnlinePaymentEvent, OnlinePaymentState>,
                          public std::enable_shared_from_this<OnlinePaymentBloc> {
public:
    struct Params {
        std::shared_ptr<zq_http_kit::ApiService> api;  // default: the one in DI
        std::optional<OnlinePaymentResume> resume;
        // Each payment id the bloc learns; nothing else happens until the task has completed.
        std::function<QCoro::Task<>(int64_t)> onPaymentId;
        OnlinePaymentTimeouts timeouts;
        OnlinePaymentClock clock;  // empty members: the system's
    };

    static std::shared_ptr<OnlinePaymentBloc> create(data_module::PayOnlineVo payOnlineVo,
                                                     Params params = {});

    const data_module::PayOnlineVo& payOnlineVo() const { return payOnlineVo_; }
    std::optional<int64_t> onlinePaymentId() const { return onlinePaymentId_; }

private:
    struct PassKey {};

public:
    OnlinePaymentBloc(PassKey, data_module::PayOnlineVo payOnlineVo, Params params);

private:
    void initial(const OnlinePaymentInitialEvent& event);
    QCoro::Task<> onRefresh(const OnlinePaymentStatusRefresh& event);
    QCoro::Task<> onCheckRefresh(const OnlinePaymentCheckRefreshEvent& event);
    void onUploadStatus(const OnlinePaymentUploadStatusEvent& event);

    QCoro::Task<> createPayment();
    QCoro::Task<> readStatus(int64_t id);
    QCoro::Task<> takeAnswer(std::optional<data_module::OnlinePaymentEntity> record);

    const data_module::PayOnlineVo payOnlineVo_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    std::optional<OnlinePaymentResume> resume_;
    std::function<QCoro::Task<>(int64_t)> onPaymentId_;
    OnlinePaymentTimeouts timeouts_;
    OnlinePaymentClock clock_;
    std::optional<int64_t> onlinePaymentId_;
    OnlinePaymentClock::TimePoint startTime_;
    bool createSent_ = false;
    bool requestInFlight_ = false;
    bool confirmationSent_ = false;
};

}  // namespace pos_module
