/*
 * Runs the refund payment page's state: the constructor registers the handlers, follows the
 * connection and queues RefundPayInitial, which loads the methods and the country. Handlers change
 * aggregate_ or a few fields of the bloc, and emitState then builds a complete new state from
 * both. Choosing a method and pressing keys do not write amounts directly; they queue a
 * RefundPayment, whose handler stores the amount and emits. Coroutines take a lifetime token
 * before waiting and stop once the bloc is gone. Checkout is registered here and defined in
 * refund_pay_bloc_checkout.cpp.
 */
#include "pos_module/src/screen/refund/pay/refund_pay_bloc.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/api/refund_api.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "data_module/src/helper/amount_compare.h"
#include "data_module/src/repository/payment_method_repository.h"
#include "pos_module/src/helper/utils/number_pad_append.h"
#include "pos_module/src/repository/current_company_country.h"
#include "pos_module/src/repository/pos_session.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/connection_checker_service.h"

#include <QObject>

#include <algorithm>

namespace pos_module {

namespace {

using core_module::DI;

// Without a session the store id is 0, and the payment methods are then asked for with that id.
int64_t refundPayStoreId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->storeId() : 0;
}

int refundPayDecimalDigits() {
    return config_module::Config::symbol().decimalDigits;
}

}  // namespace

// param is copied into param_ and only then moved into aggregate_. Members are initialised in the
// order the header declares them, so aggregate_ has to stay declared after param_; otherwise
// param_ would copy a moved-from object.
RefundPayBloc::RefundPayBloc(data_module::RefundPaymentParameter param, Options options)
    : BaseBloc(RefundPayState{}), param_(param), options_(std::move(options)), aggregate_(std::move(param)) {
    userOpenService_ = DI::tryGet<service_module::UserOpenService>();
    connectionChecker_ = options_.connectionChecker ? options_.connectionChecker
                                                    : &zq_http_kit::ConnectionCheckerService::instance();

    on<RefundPayInitial>(&RefundPayBloc::onInitial);
    on<RefundGetPaymentList>(&RefundPayBloc::onGetPaymentList);
    on<RefundNumberPadEvent>(&RefundPayBloc::onNumberPad);
    on<RefundUpdateCurrentPayment>(&RefundPayBloc::onUpdateCurrentPayment);
    on<RefundChangePayCountry>(&RefundPayBloc::onChangeCountry);
    on<RefundPayNetworkDidChanged>(&RefundPayBloc::onNetworkChanged);
    on<RefundPayCheckout>(&RefundPayBloc::onCheckout);
    on<RefundSelectPayment>(&RefundPayBloc::onSelectPayment);
    on<RefundPayment>(&RefundPayBloc::onPayment);
    on<RefundDeletePayment>(&RefundPayBloc::onDeletePayment);

    // The connection has no receiver object, so Qt does not end it when the bloc goes. The token
    // guards the callback, and the dispose bag holds the disconnect.
    const auto alive = lifetime();
    auto connection =
        QObject::connect(connectionChecker_, &zq_http_kit::ConnectionCheckerService::statusChanged,
                         [this, alive](bool connected) {
                             if (alive) add(RefundPayNetworkDidChanged{connected});
                         });
    disposeBag().add(std::function<void()>([connection] { QObject::disconnect(connection); }));

    // Queued last, once the handlers and members it relies on are set up.
    add(RefundPayInitial{});
}

RefundPayBloc::~RefundPayBloc() {
    // an owner that forgot to close still must not leave the subscription reaching a dead bloc
    if (!isClosed()) close();
}

// ---- working values ----

std::chrono::system_clock::time_point RefundPayBloc::now() const {
    return options_.clock ? options_.clock() : std::chrono::system_clock::now();
}

void RefundPayBloc::toast(const QString& message) const {
    if (options_.showMsg)
        options_.showMsg(message);
    else
        core_module::showToast(message);
}

void RefundPayBloc::showLoading(bool clickClose) const {
    if (options_.showLoading)
        options_.showLoading(clickClose);
    else
        core_module::ToastUtils::showLoading(clickClose);
}

void RefundPayBloc::dismissLoading() const {
    if (options_.dismissLoading)
        options_.dismissLoading();
    else
        core_module::ToastUtils::dismissLoading();
}

// The clock is read on the first call only. With enterprise 12 and a clock one second past the
// epoch the id is "12-1000000"; with no session or no enterprise it is "null-1000000".
const std::string& RefundPayBloc::refundPaymentRequestId() {
    if (!refundPaymentRequestId_) {
        const auto session = DI::tryGet<PosSession>();
        const auto enterpriseId = session ? session->enterpriseId() : std::nullopt;
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(now().time_since_epoch()).count();
        refundPaymentRequestId_ = (enterpriseId ? std::to_string(*enterpriseId) : std::string("null")) + "-" +
                                  std::to_string(micros);
    }
    return *refundPaymentRequestId_;
}

// For a refund of 50 with lines of 20 and 10 the proposal is 20. Lines that already reach or
// exceed 50 give "0", so the subtraction below cannot turn negative. Rounding happens once, on the
// final difference, so that the errors of single lines do not add up. Every line counts as another
// one, so call it before the new method has a line.
std::string RefundPayBloc::proposedAmount(const data_module::RefundPayAggregate& aggregate) {
    core_module::CalculatorCore others("0", 9);
    for (const auto& [method, amount] : aggregate.payments()) others.add(amount);
    const std::string sum = others.exactText();
    if (data_module::compareAmounts(sum, aggregate.refundAmount()) >= 0) return "0";
    return core_module::roundDecimalText(
        core_module::CalculatorCore(aggregate.refundAmount(), 9).subtract(sum).exactText());
}

// The state starts from defaults each time rather than from the previous one, so a field added to
// RefundPayState has to be filled here or it resets on every emit.
void RefundPayBloc::emitState() {
    RefundPayState next;
    next.payMethods = aggregate_.paymentMethods();
    next.payments = aggregate_.payments();
    next.actualRefundAmount = aggregate_.paidAmount();
    next.refundAmount = aggregate_.refundAmount();
    next.isNetworkAvailable = isOnline_;
    next.paymentResult = aggregate_.paymentResult();
    // While country_ is empty the country already shown is carried over, so an empty country_ does
    // not clear it.
    next.onlineCountry = country_ ? country_ : state().onlineCountry;
    next.currentPayment = currentPayment_;
    next.earnedPointsRefunded = aggregate_.deductPoints();
    next.redeemedPointsRefunded = aggregate_.returnPoints();
    next.redeemedPointsAmount = aggregate_.returnPointsAmount();
    emit(std::move(next));
}

// ---- start-up ----

QCoro::Task<> RefundPayBloc::onInitial(const RefundPayInitial&) {
    // Taken before the first wait; after each resume it is checked before any member is touched,
    // because the page may have closed meanwhile.
    const auto alive = lifetime();
    data_module::PaymentMethodRepository repository;
    auto loading = repository.getStorePayments(refundPayStoreId());
    auto methods = co_await std::move(loading);
    if (!alive) co_return;
    // a refund is never paid out online
    std::erase_if(methods, [](const service_module::OpenStorePayment& method) {
        return data_module::isOnlinePayment(method);
    });
    aggregate_.setPayments(std::move(methods));

    std::vector<service_module::OpenCountry> countries;
    if (userOpenService_) {
        auto reading = userOpenService_->getCountries();
        countries = co_await std::move(reading);
        if (!alive) co_return;
    }
    // With no user service, or no country of this id in the list, country_ stays as it was and the
    // rest of the start-up goes on.
    const int64_t companyCountry = currentCompanyCountryId();
    const auto found =
        std::find_if(countries.begin(), countries.end(),
                     [companyCountry](const auto& country) { return country.id == companyCountry; });
    if (found != countries.end()) country_ = *found;

    // isOnline_ starts as true, so the checker is asked before the first state goes out; otherwise
    // an offline start would show as online until a status change arrived.
    isOnline_ = connectionChecker_->isConnected();
    emitState();
    add(RefundGetPaymentList{});

    // Loaded after the first state is emitted, so methods and country appear without waiting for
    // the points rule.
    auto points = loadReturnPoints();
    co_await std::move(points);
}

QCoro::Task<> RefundPayBloc::loadReturnPoints() {
    const auto& form = param_.orderDetail.form;
    // The rule is fetched only when the sale earned points and names a rule; 0 earned points, or
    // none recorded, ends here without a request.
    if (!form || form->pointEarnPoints.value_or(0) <= 0 || !form->pointEarnRuleId) co_return;
    const auto api = DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    const auto alive = lifetime();
    auto fetching = data_module::fetchPointDeductRule(*api, *form->pointEarnRuleId);
    const auto rule = co_await std::move(fetching);
    if (!alive) co_return;
    // a rule that cannot be read takes nothing back and says nothing
    if (rule.isLeft() || !rule.right() || rule.right()->returnDeductionType != 1) co_return;
    // Reached only for a rule whose returnDeductionType is 1. The points enter the aggregate after
    // the first state, so a second emit is needed to show them.
    aggregate_.initPoints();
    emitState();
}

void RefundPayBloc::onGetPaymentList(const RefundGetPaymentList&) {}

// ---- payment lines ----

void RefundPayBloc::onSelectPayment(const RefundSelectPayment& event) {
    // A method that already has a line is left alone, so its entered amount is not replaced by a
    // new proposal. currentPayment_ does not move either; RefundUpdateCurrentPayment does that.
    const auto& lines = aggregate_.payments();
    if (std::any_of(lines.begin(), lines.end(),
                    [&event](const auto& line) { return line.first.id == event.payment.id; }))
        return;
    // No emit here: the queued RefundPayment emits, and that state carries both the new current
    // method and its line.
    currentPayment_ = event.payment;
    add(RefundPayment{.payment = event.payment, .amount = proposedAmount(aggregate_)});
}

// First proposals and keypad edits both arrive here, which keeps the writing of amounts in one
// place.
void RefundPayBloc::onPayment(const RefundPayment& event) {
    aggregate_.upsertPayment(event.payment, event.amount);
    emitState();
}

void RefundPayBloc::onDeletePayment(const RefundDeletePayment& event) {
    aggregate_.removePayment(event.payment.id);
    // Without this reset the keypad would still point at a method that has no line.
    if (currentPayment_ && currentPayment_->id == event.payment.id) currentPayment_.reset();
    emitState();
}

void RefundPayBloc::onUpdateCurrentPayment(const RefundUpdateCurrentPayment& event) {
    currentPayment_ = event.payment;
    emitState();
}

// Edits only the line whose method id matches the current one; with no current method, or none of
// its lines present, the key press does nothing.
void RefundPayBloc::onNumberPad(const RefundNumberPadEvent& event) {
    if (!currentPayment_) return;
    for (const auto& [method, amount] : aggregate_.payments()) {
        if (method.id != currentPayment_->id) continue;
        const std::string next =
            event.isDelete ? numberPadAppend(amount, refundPayDecimalDigits(), "")
                           : numberPadAppend(amount, refundPayDecimalDigits(), event.value, event.isAdd);
        // Handling RefundPayment changes the payments this loop walks, so the loop is left
        // straight after queuing it.
        add(RefundPayment{.payment = method, .amount = next});
        return;
    }
}

void RefundPayBloc::onChangeCountry(const RefundChangePayCountry& event) {
    country_ = event.country;
    emitState();
}

void RefundPayBloc::onNetworkChanged(const RefundPayNetworkDidChanged& event) {
    isOnline_ = event.isOnline;
    emitState();
}

}  // namespace pos_module
