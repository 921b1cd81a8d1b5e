// The checkout of the refund payment: the return order from the refunded lines and the payment
// lines, on the cashier's shift, sent once per attempt; the result page in place of this one.
#include "pos_module/src/screen/refund/pay/refund_pay_bloc.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "data_module/src/api/refund_api.h"
#include "data_module/src/domain/policy/refund_finance_utils.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/helper/pricing_arithmetic.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/payment_result/payment_data_source.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <exception>
#include <typeinfo>

namespace pos_module {

namespace {

using core_module::DI;
using data_module::PricingFailure;

// The settlement lines of the order: those above zero, or the first alone when none is, so that a
// refund of 0 still names a method.
std::vector<data_module::SettlementVo> refundCheckoutLines(
    const std::vector<data_module::RefundPayAggregate::Payment>& payments) {
    std::vector<data_module::SettlementVo> lines;
    std::optional<data_module::SettlementVo> first;
    for (const auto& [method, amount] : payments) {
        data_module::SettlementVo line;
        line.paymentType = method.id;
        line.paymentTypeDesc = method.name.toStdString();
        line.amount = amount;
        if (!first) first = line;
        if (data_module::isPositiveAmount(amount)) lines.push_back(std::move(line));
    }
    if (lines.empty() && first) lines.push_back(std::move(*first));
    return lines;
}

// What the cashier reads when the return order cannot be built.
QString refundCheckoutRefusal(const PricingFailure& failure) {
    const auto s = pos_module::PosTexts::current();
    switch (failure.kind()) {
        case PricingFailure::Kind::stateError:
            return s.complete_mto_items_to_continue();
        case PricingFailure::Kind::rangeError:
            return s.prepared_quantity_range_error();
        case PricingFailure::Kind::taxContractSyncRequired:
        case PricingFailure::Kind::taxSelectionSyncRequired:
            return s.tax_contract_sync_required();
        default:
            // not the cashier's to mend, but never a silent stop
            core_module::app_log::error(QStringLiteral("退款订单生成失败 ") +
                                        QString::fromStdString(failure.toString()));
            return s.failed();
    }
}

int64_t refundCheckoutStoreId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->storeId() : 0;
}

int64_t refundCheckoutUserId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->userId() : 0;
}

}  // namespace

QCoro::Task<> RefundPayBloc::onCheckout(const RefundPayCheckout&) {
    // the overlay of the save may be tapped away: a second Confirm must not refund the goods twice
    if (checkingOut_) {
        core_module::app_log::info(QStringLiteral("退款结算进行中，忽略重复提交"));
        co_return;
    }
    if (state().blocksCheckout() ||
        std::holds_alternative<data_module::PaymentRemaining>(aggregate_.paymentResult()))
        co_return;
    checkingOut_ = true;
    const auto alive = lifetime();
    QString failure;
    try {
        auto running = runCheckout();
        co_await std::move(running);
    } catch (const std::exception& error) {
        failure = QStringLiteral("%1: %2").arg(QString::fromLatin1(typeid(error).name()),
                                               QString::fromStdString(error.what()));
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!alive) co_return;
    if (!failure.isEmpty()) {
        // the lines stay: the cashier can try again
        core_module::app_log::error(QStringLiteral("退款结算失败 ") + failure);
        dismissLoading();
        toast(pos_module::PosTexts::current().failed());
    }
    checkingOut_ = false;
}

QCoro::Task<> RefundPayBloc::runCheckout() {
    const auto alive = lifetime();
    auto lines = refundCheckoutLines(aggregate_.payments());
    const auto api = DI::get<zq_http_kit::ApiService>();

    showLoading(false);
    std::optional<std::string> serverTime;
    auto asking = getServerTime(*api);
    const auto time = co_await std::move(asking);
    if (!alive) co_return;
    if (time.isRight() && time.right() && !time.right()->empty()) {
        serverTime = *time.right();
    } else {
        // dated by this device instead
        dismissLoading();
    }

    const service_module::OpenUser user =
        userOpenService_ ? userOpenService_->openUser() : service_module::OpenUser{};
    auto built = data_module::RefundFinanceUtils::buildRefundOrdersVo(
        param_.orderDetail, param_.refundType, serverTime, std::move(lines), param_.refundDate, user);
    if (built.isLeft()) {
        dismissLoading();
        toast(refundCheckoutRefusal(built.left()));
        co_return;
    }
    data_module::OrdersVo order = std::move(built).right();
    if (order.form) order.form->paymentRequestId = refundPaymentRequestId();

    auto orders = DI::tryGet<OrderRepository>();
    if (!orders) orders = std::make_shared<OrderRepository>(api);
    auto attaching =
        orders->attachCurrentShift(std::move(order), refundCheckoutStoreId(), refundCheckoutUserId());
    order = co_await std::move(attaching);
    if (!alive) co_return;

    if (order.form) {
        auto& form = *order.form;
        const std::string& pointsAmount = aggregate_.returnPointsAmount();
        // the points given back are money the customer had paid with
        const std::string actual =
            data_module::isPositiveAmount(pointsAmount)
                ? data_module::pricing::addAt(aggregate_.refundAmount(), pointsAmount, 18)
                : aggregate_.refundAmount();
        form.actual = actual;
        form.returnTotal = actual;
        form.actualRefundAmount = aggregate_.paidAmount();
        form.pointDeductPoints = aggregate_.returnPoints();
        form.pointDeductAmount = pointsAmount;
    }

    showLoading(true);
    auto saving = data_module::saveRefundOrder(*api, order);
    const auto saved = co_await std::move(saving);
    if (!alive) co_return;
    if (saved.isLeft()) {
        // nothing is stored and nothing refreshed: the same request id goes with the next attempt
        toast(QString::fromStdString(saved.left().message));
        dismissLoading();
        co_return;
    }
    core_module::EventHub::fire(RefreshRefundListEvent{});
    core_module::EventHub::fire(RefreshOrderListEvent{});
    core_module::EventHub::fire(RefreshShiftHandoverEvent{});
    dismissLoading();
    showResult(std::move(order), saved.right());
}

void RefundPayBloc::showResult(data_module::OrdersVo order,
                               const std::optional<data_module::RefundResultEntity>& saved) {
    if (order.form) {
        auto& form = *order.form;
        // an answer without a figure keeps the one the order was sent with
        if (saved && saved->id) form.id = saved->id;
        if (saved && saved->total) form.returnTotal = saved->total;
        if (saved && saved->gmtCreateSecStr) form.returnTimeSecStr = saved->gmtCreateSecStr;
        if (userOpenService_) form.cashierName = userOpenService_->currentUserName().toStdString();
    }
    if (saved) order.savedId = saved->id;
    auto source = std::make_shared<PaymentRefundSource>(aggregate_.paidAmount(), std::move(order),
                                                        saved ? saved->number : std::nullopt);
    auto route = paymentResultRoute(std::move(source));
    if (options_.replaceRoute) {
        options_.replaceRoute(std::move(route));
        return;
    }
    if (const auto navigator = DI::tryGet<core_module::AppNavigator>()) {
        auto replacing = navigator->replace(std::move(route));
        (void)replacing;  // runs on by itself; this page goes with it
    }
}

}  // namespace pos_module
