/*
 * Drives one online payment through events that lead to one another: the initial event adds a
 * refresh, a refresh sends the create or a status read, and an answer that leaves the payment open
 * adds a check, which waits and adds the next refresh. The loop ends in a successful, failed or
 * to-be-confirmed state. createSent_ and onlinePaymentId_ together decide whether a refresh
 * creates, reads or hands over to the cashier. The cashier's decision is sent apart from this
 * loop, by a task that does not need the bloc.
 */
#include "pos_module/src/screen/online_payment/bloc/online_payment_bloc.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/online_payment_entity.h"
#include "pos_module/src/api/vo/pay_online_status_vo.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

// These two values of payStatus end the loop; with any other value, or none, the payment counts as
// open.
constexpr int64_t kOnlinePaymentPaid = 301;
constexpr int64_t kOnlinePaymentFailed = 401;

QString onlinePaymentText(const std::string& text) {
    return QString::fromStdString(text);
}

// Runs on its own and may outlive the dialog: it owns the client and the body.
QCoro::Task<> sendOnlinePaymentConfirmation(std::shared_ptr<zq_http_kit::ApiService> api,
                                            PayOnlineStatusVo body) {
    // The reference handed on stays valid while the request is suspended because the parameter api
    // lives in this coroutine's frame.
    auto request = cashierConfirmOnlinePayment(*api, std::move(body));
    auto answer = co_await std::move(request);
    (void)answer;  // sent once; a failure is neither shown nor retried
}

}  // namespace

QString OnlinePaymentStatusSuccessful::toString() const {
    return core_module::stateText(*this);
}

std::shared_ptr<OnlinePaymentBloc> OnlinePaymentBloc::create(data_module::PayOnlineVo payOnlineVo,
                                                             Params params) {
    // The first event is added here and not in the constructor: the handlers call
    // shared_from_this, which works only once a shared_ptr owns the object.
    auto bloc = std::make_shared<OnlinePaymentBloc>(PassKey{}, std::move(payOnlineVo), std::move(params));
    bloc->add(OnlinePaymentInitialEvent{});
    return bloc;
}

OnlinePaymentBloc::OnlinePaymentBloc(PassKey, data_module::PayOnlineVo payOnlineVo, Params params)
    : BaseBloc(OnlinePaymentWaiting{}),
      payOnlineVo_(std::move(payOnlineVo)),
      api_(params.api ? std::move(params.api) : core_module::DI::get<zq_http_kit::ApiService>()),
      resume_(std::move(params.resume)),
      onPaymentId_(std::move(params.onPaymentId)),
      timeouts_(params.timeouts),
      clock_(std::move(params.clock)) {
    const auto system = OnlinePaymentClock::system();
    // Each empty member is filled by itself, so a caller may replace just one of them. This has to
    // come before clock_.now() is called for startTime_; calling an empty std::function throws.
    if (!clock_.now) clock_.now = system.now;
    if (!clock_.wait) clock_.wait = system.wait;
    startTime_ = clock_.now();
    on<OnlinePaymentInitialEvent>(&OnlinePaymentBloc::initial);
    on<OnlinePaymentStatusRefresh>(&OnlinePaymentBloc::onRefresh);
    on<OnlinePaymentCheckRefreshEvent>(&OnlinePaymentBloc::onCheckRefresh);
    on<OnlinePaymentUploadStatusEvent>(&OnlinePaymentBloc::onUploadStatus);
}

void OnlinePaymentBloc::initial(const OnlinePaymentInitialEvent&) {
    if (resume_ && std::holds_alternative<OnlinePaymentCreatedIdUnknown>(*resume_)) {
        // a create may have reached the server: creating again could charge the customer twice
        createSent_ = true;
        emit(OnlinePaymentToBeConfirm{});
        return;
    }
    if (resume_) {
        onlinePaymentId_ = std::get<OnlinePaymentKnownId>(*resume_).id;
        // With the id known, the refresh below goes straight to a status read. The window still
        // counts from this bloc's start, not from the original create.
        createSent_ = true;
    }
    add(OnlinePaymentStatusRefresh{});
}

QCoro::Task<> OnlinePaymentBloc::onRefresh(const OnlinePaymentStatusRefresh&) {
    if (requestInFlight_) co_return;  // one request of a dialog at a time
    // Holds the bloc for the whole request, since the coroutine uses members after it resumes.
    auto self = shared_from_this();
    if (onlinePaymentId_) {
        auto read = readStatus(*onlinePaymentId_);
        co_await std::move(read);
    } else if (!createSent_) {
        auto creating = createPayment();
        co_await std::move(creating);
    } else {
        // Reached when the create went out but brought no id: there is nothing to read, and a
        // second create is ruled out.
        emit(OnlinePaymentToBeConfirm{});
    }
}

QCoro::Task<> OnlinePaymentBloc::createPayment() {
    // Set before the request goes out and never reset, so a create that times out or fails still
    // counts as sent.
    createSent_ = true;
    requestInFlight_ = true;
    core_module::app_log::info(QStringLiteral("发起在线支付 ") +
                               onlinePaymentText(data_module::json::dumpText(payOnlineVo_.toJson())));
    auto api = api_;
    auto request = saveOnlinePayment(*api, payOnlineVo_, timeouts_);
    auto answer = co_await std::move(request);
    // Cleared before the answer is handled; left set, it would make every later refresh return at
    // once and the polling would stop.
    requestInFlight_ = false;
    if (isClosed()) co_return;
    // Any error of the create leads to the cashier and not to the failed state, because the server
    // may have made the payment even though the answer was an error.
    if (answer.isLeft()) {
        core_module::app_log::info(QStringLiteral("在线支付失败 ") +
                                   onlinePaymentText(answer.left().message));
        emit(OnlinePaymentToBeConfirm{});
        co_return;
    }
    auto taking = takeAnswer(answer.right());
    co_await std::move(taking);
}

QCoro::Task<> OnlinePaymentBloc::readStatus(int64_t id) {
    requestInFlight_ = true;
    core_module::app_log::info(QStringLiteral("查询在线支付订单号 %1}").arg(id));
    auto api = api_;
    auto request = getOnlinePaymentInfo(*api, id, timeouts_);
    auto answer = co_await std::move(request);
    requestInFlight_ = false;
    if (isClosed()) co_return;
    if (answer.isLeft()) {
        const auto& error = answer.left();
        core_module::app_log::info(QStringLiteral("查询在线支付订单号失败 %1 ").arg(id) +
                                   onlinePaymentText(error.message));
        // A transport error says nothing about the payment, so the polling goes on within the
        // window. Any other error of a read ends it as failed.
        if (error.transport)
            add(OnlinePaymentCheckRefreshEvent{});
        else
            emit(OnlinePaymentStatusFailed{});
        co_return;
    }
    auto taking = takeAnswer(answer.right());
    co_await std::move(taking);
}

// A success without a record (or without an id) keeps the id already known: forgetting it would
// create the payment again and ask the customer to pay twice. A new id is kept by the opener before
// anything else happens.
QCoro::Task<> OnlinePaymentBloc::takeAnswer(std::optional<data_module::OnlinePaymentEntity> record) {
    core_module::app_log::info(
        QStringLiteral("在线支付结果响应 ") +
        onlinePaymentText(record ? data_module::json::dumpText(record->toJson()) : std::string("null")));
    // An empty onlinePaymentId_ differs from every id, so the first one is always taken. With 7
    // known, a further answer with 7 skips the callback, while an answer with 8 replaces it and
    // reports 8.
    if (record && record->id && record->id != onlinePaymentId_) {
        onlinePaymentId_ = record->id;
        if (onPaymentId_) {
            auto keeping = onPaymentId_(*onlinePaymentId_);
            co_await std::move(keeping);
            if (isClosed()) co_return;
        }
    }
    const std::optional<int64_t> status = record ? record->payStatus : std::nullopt;
    // An empty status equals neither number, so an answer without a record or status falls through
    // to the two open cases below.
    if (status == kOnlinePaymentPaid) {
        emit(OnlinePaymentStatusSuccessful{record->paymentIdentifier});
    } else if (status == kOnlinePaymentFailed) {
        emit(OnlinePaymentStatusFailed{});
    } else if (!onlinePaymentId_) {
        emit(OnlinePaymentToBeConfirm{});  // the create went out and nothing can be followed
    } else {
        add(OnlinePaymentCheckRefreshEvent{});
    }
}

QCoro::Task<> OnlinePaymentBloc::onCheckRefresh(const OnlinePaymentCheckRefreshEvent&) {
    auto self = shared_from_this();
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(clock_.now() - startTime_);
    // The limit itself still counts: at exactly 120 s one more read is planned, and it starts
    // after the 3 s pause, at about 123 s. At 121 s the cashier is asked instead.
    if (!onlinePaymentMayPollAgain(elapsed)) {
        emit(OnlinePaymentToBeConfirm{});
        co_return;
    }
    auto pause = clock_.wait(kOnlinePaymentPollInterval);
    co_await std::move(pause);
    add(OnlinePaymentStatusRefresh{});  // after close this is dropped with the bloc's warning line
}

void OnlinePaymentBloc::onUploadStatus(const OnlinePaymentUploadStatusEvent& event) {
    if (confirmationSent_) return;
    // The first decision wins; a later event, even with the other value, sends nothing.
    confirmationSent_ = true;
    // The id may be empty when the create brought none; the business number goes along in either
    // case.
    PayOnlineStatusVo body{onlinePaymentId_, payOnlineVo_.businessNumber, event.isPaid};
    auto sending = sendOnlinePaymentConfirmation(api_, std::move(body));
    (void)sending;  // runs on by itself
}

}  // namespace pos_module
