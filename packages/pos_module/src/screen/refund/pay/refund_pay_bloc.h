#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/domain/aggregate/refund_pay_aggregate.h"
#include "data_module/src/domain/aggregate/refund_payment_parameter.h"
#include "pos_module/src/screen/refund/pay/refund_pay_event.h"
#include "pos_module/src/screen/refund/pay/refund_pay_state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace core_module {
class PageRouteInfo;
}
namespace data_module {
struct OrdersVo;
struct RefundResultEntity;
}  // namespace data_module
namespace service_module {
class UserOpenService;
}
namespace zq_http_kit {
class ConnectionCheckerService;
}

namespace pos_module {

// What a test fixes of the refund payment bloc; each empty entry takes the application's own.
struct RefundPayBlocOptions {
    // The connection checker whose changes the bloc follows; the UI context's one when null.
    zq_http_kit::ConnectionCheckerService* connectionChecker = nullptr;
    // Now; the system clock when empty. Dates the payment request id.
    std::function<std::chrono::system_clock::time_point()> clock;
    // The toast operation; showToast when empty.
    std::function<void(const QString&)> showMsg;
    // Shows the loading overlay (closable by a tap or not); ToastUtils when empty.
    std::function<void(bool clickClose)> showLoading;
    // Dismisses the loading overlay; ToastUtils when empty.
    std::function<void()> dismissLoading;
    // Replaces the refund payment page; the application navigator's replace when empty.
    std::function<void(core_module::PageRouteInfo)> replaceRoute;
};

// The refund payment page's state holder: keeps the refund's money in a RefundPayAggregate, turns
// the screens' events into changes of it and emits a new state after each. Its checkout sends the
// return order once per attempt; a checkout asked for while one runs is ignored. Services come from
// DI. The owner closes it.
class RefundPayBloc : public core_module::BaseBloc<RefundPayEvent, RefundPayState> {
public:
    using Options = RefundPayBlocOptions;

    explicit RefundPayBloc(data_module::RefundPaymentParameter param, Options options = {});
    ~RefundPayBloc() override;

    const data_module::RefundPaymentParameter& param() const { return param_; }
    const data_module::RefundPayAggregate& aggregate() const { return aggregate_; }
    bool isCheckingOut() const { return checkingOut_; }
    // "<enterprise id>-<microseconds since the epoch>", made at first use and kept, so that every
    // checkout of one page sends the same id.
    const std::string& refundPaymentRequestId();

    // The amount proposed for a newly chosen method: what the other lines leave of the refund amount,
    // rounded to the currency, else "0".
    static std::string proposedAmount(const data_module::RefundPayAggregate& aggregate);

private:
    QCoro::Task<> onInitial(const RefundPayInitial& event);
    void onGetPaymentList(const RefundGetPaymentList& event);
    void onNumberPad(const RefundNumberPadEvent& event);
    void onUpdateCurrentPayment(const RefundUpdateCurrentPayment& event);
    void onChangeCountry(const RefundChangePayCountry& event);
    void onNetworkChanged(const RefundPayNetworkDidChanged& event);
    QCoro::Task<> onCheckout(const RefundPayCheckout& event);
    void onSelectPayment(const RefundSelectPayment& event);
    void onPayment(const RefundPayment& event);
    void onDeletePayment(const RefundDeletePayment& event);

    // The points the refund takes back, once the sale's points rule says so.
    QCoro::Task<> loadReturnPoints();
    // A new state from the aggregate and the bloc's own values.
    void emitState();

    // One checkout attempt, from the payment lines to the result page.
    QCoro::Task<> runCheckout();
    // The saved refund's numbers into the order, then the result page in place of this one.
    void showResult(data_module::OrdersVo order, const std::optional<data_module::RefundResultEntity>& saved);

    std::chrono::system_clock::time_point now() const;
    void toast(const QString& message) const;
    void showLoading(bool clickClose) const;
    void dismissLoading() const;

    data_module::RefundPaymentParameter param_;
    Options options_;
    data_module::RefundPayAggregate aggregate_;
    std::shared_ptr<service_module::UserOpenService> userOpenService_;
    zq_http_kit::ConnectionCheckerService* connectionChecker_ = nullptr;
    std::optional<service_module::OpenCountry> country_;
    bool isOnline_ = true;
    std::optional<service_module::OpenStorePayment> currentPayment_;
    std::optional<std::string> refundPaymentRequestId_;
    bool checkingOut_ = false;
};

}  // namespace pos_module
