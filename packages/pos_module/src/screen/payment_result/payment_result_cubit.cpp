#include "pos_module/src/screen/payment_result/payment_result_cubit.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/connection_checker_service.h"

#include <nlohmann/json.hpp>

#include <QTimer>

namespace pos_module {

namespace {

using core_module::DI;

class PaymentResultQtTimer : public core_module::PeriodicTimer {
public:
    PaymentResultQtTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
        timer_.setInterval(interval);
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start();
    }

private:
    QTimer timer_;
};

int64_t paymentResultStoreId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->storeId() : 0;
}

std::string paymentResultCompanyId() {
    const auto session = DI::tryGet<PosSession>();
    return session ? session->companyId() : std::string();
}

void paymentResultToast(const std::string& message) {
    core_module::showToast(QString::fromStdString(message));
}

// Clears the in-flight mark however the poll ends.
struct PaymentResultPollMark {
    bool& mark;
    ~PaymentResultPollMark() { mark = false; }
};

// Counts a load as pending until it ends, however it ends.
struct PaymentResultLoadMark {
    int& pending;
    explicit PaymentResultLoadMark(int& count) : pending(count) { ++pending; }
    ~PaymentResultLoadMark() { --pending; }
};

}  // namespace

std::shared_ptr<PaymentResultCubit> PaymentResultCubit::create(std::shared_ptr<PaymentDataSource> dataSource,
                                                               Params params) {
    auto cubit = std::make_shared<PaymentResultCubit>(PassKey{}, std::move(dataSource), std::move(params));
    cubit->startLoads();
    return cubit;
}

PaymentResultCubit::PaymentResultCubit(PassKey, std::shared_ptr<PaymentDataSource> dataSource, Params params)
    : BaseCubit(PaymentResultState{}), dataSource_(std::move(dataSource)), params_(std::move(params)) {
    if (!dataSource_->order.form) dataSource_->order.form.emplace();
    if (!params_.api) params_.api = DI::tryGet<zq_http_kit::ApiService>();
    if (!params_.orderRepository) params_.orderRepository = DI::tryGet<OrderRepository>();
    if (!params_.orderRepository) params_.orderRepository = std::make_shared<OrderRepository>(params_.api);
    if (!params_.memberRepository) params_.memberRepository = DI::tryGet<MemberRepository>();
    if (!params_.memberRepository) params_.memberRepository = std::make_shared<MemberRepository>(params_.api);
    if (!params_.timerFactory)
        params_.timerFactory = [](std::chrono::milliseconds interval, std::function<void()> tick) {
            return std::make_unique<PaymentResultQtTimer>(interval, std::move(tick));
        };
    if (!params_.now) params_.now = &QDateTime::currentDateTime;
    if (!params_.isReachable)
        params_.isReachable = [] { return zq_http_kit::ConnectionCheckerService::instance().check(); };
    if (!params_.knownOffline)
        params_.knownOffline = [] {
            return !zq_http_kit::ConnectionCheckerService::instance().isConnected();
        };
    if (!params_.pointsEnabled) {
        const auto manager = DI::tryGet<POSRemoteConfigManager>();
        params_.pointsEnabled = manager && manager->pointsConfig().pointsEnabled;
    }
}

void PaymentResultCubit::startLoads() {
    // each load applies its answer to the state current when it arrives
    auto receipt = countLoad(loadReceiptTemplate());
    auto etims = countLoad(loadEtims());
    auto points = countLoad(loadPoints());
    auto note = countLoad(loadActivityNote());
    (void)receipt;
    (void)etims;
    (void)points;
    (void)note;
}

QCoro::Task<> PaymentResultCubit::countLoad(QCoro::Task<> load) {
    const auto self = shared_from_this();  // keeps the counter until the mark is gone
    const PaymentResultLoadMark mark(pendingLoads_);
    co_await std::move(load);
}

void PaymentResultCubit::update(const std::function<void(PaymentResultState&)>& change) {
    if (isClosed()) return;
    PaymentResultState next = state();
    change(next);
    emit(std::move(next));
}

QCoro::Task<> PaymentResultCubit::loadReceiptTemplate() {
    const auto self = shared_from_this();
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return;
    data_module::ReceiptQueryReceiptTemplateMessage message;
    message.companyId = paymentResultCompanyId();
    message.isRefund = dataSource_->order.form->status != std::optional<std::string>("1");
    auto request = worker->sendMessage<std::optional<data_module::ReceiptEntity>>(std::move(message));
    const auto answer = co_await std::move(request);
    if (answer.isLeft() || !answer.right() || !*answer.right()) co_return;
    update([&](PaymentResultState& s) { s.receiptTemplate = **answer.right(); });
}

QCoro::Task<> PaymentResultCubit::loadEtims() {
    const auto self = shared_from_this();
    auto request = params_.orderRepository->isDigitaxIntegrated();
    const bool integrated = co_await std::move(request);
    if (isClosed()) co_return;
    update([&](PaymentResultState& s) { s.showEtims = integrated; });
    if (integrated) startPolling();
}

QCoro::Task<> PaymentResultCubit::loadPoints() {
    const auto self = shared_from_this();
    auto& form = *dataSource_->order.form;
    int64_t earned = form.pointEarnPoints.value_or(0);
    const int64_t spent = form.pointDeductPoints.value_or(0);
    std::optional<int64_t> orderId;
    bool show = false;
    if (dataSource_->isRefund()) {
        show = earned >= 1 || spent > 0;
    } else {
        orderId = form.id;
        show = params_.pointsEnabled.value_or(false) && form.id && form.orderStatus == 2;
    }
    if (!form.customerId || !show) co_return;

    // both requests go out at once
    auto accountsRequest = params_.memberRepository->loadMemberPointAccounts({*form.customerId});
    std::optional<QCoro::Task<PosApiResult<int64_t>>> pointsRequest;
    if (orderId) pointsRequest.emplace(getPointsByOrderId(*params_.api, *orderId));
    const auto accounts = co_await std::move(accountsRequest);
    std::optional<int64_t> orderPoints;
    if (pointsRequest) {
        const auto points = co_await std::move(*pointsRequest);
        if (points.isRight() && points.right()) orderPoints = *points.right();
    }
    if (isClosed()) co_return;
    if (orderPoints && *orderPoints > 0) {
        dataSource_->order.form->pointEarnPoints = *orderPoints;
        earned = *orderPoints;
    }
    if (accounts.isLeft() || !accounts.right() || accounts.right()->empty()) co_return;
    const auto& account = accounts.right()->front().pointAccount;
    const int64_t balance = account ? account->availablePoints : 0;
    update([&](PaymentResultState& s) {
        s.displayPointsSection = show;
        s.earnedPoints = earned;
        s.pointDeductPoints = spent;
        s.balancePoints = balance;
    });
}

QCoro::Task<> PaymentResultCubit::loadActivityNote() {
    const auto self = shared_from_this();
    auto request = runningActivityNote(*params_.api);
    const auto answer = co_await std::move(request);
    if (isClosed()) co_return;
    if (answer.isLeft()) {
        paymentResultToast(answer.left().message);
        co_return;
    }
    const auto& activity = answer.right();
    if (!activity || !activity->isRunning(params_.now)) co_return;
    update([&](PaymentResultState& s) { s.noteActivity = activity->activityConfig; });
}

void PaymentResultCubit::startPolling() {
    if (isClosed()) return;
    // known to be offline: the push waits for the network rather than seeming to run
    if (params_.knownOffline())
        update([](PaymentResultState& s) {
            s.etimsStatus = etims_push_status::kOffline;
            s.etimsInfo = data_module::EtimsInfoEntity::offline();
        });
    else
        update([](PaymentResultState& s) { s.etimsStatus = etims_push_status::kPushing; });
    cancelTimer();
    const std::weak_ptr<PaymentResultCubit> weak = weak_from_this();
    timer_ = params_.timerFactory(kPollInterval, [weak] {
        if (const auto cubit = weak.lock()) cubit->onTick();
    });
}

void PaymentResultCubit::cancelTimer() {
    timer_.reset();
    ++pollGeneration_;  // polls on their way now report to nobody
}

void PaymentResultCubit::onTick() {
    auto task = refreshEtimsStatus();
    (void)task;  // runs on by itself
}

bool PaymentResultCubit::pollStillCurrent(uint64_t generation) const {
    return !isClosed() && generation == pollGeneration_;
}

QCoro::Task<> PaymentResultCubit::refreshEtimsStatus() {
    if (pollInFlight_ || isClosed()) co_return;
    const auto self = shared_from_this();
    pollInFlight_ = true;
    const PaymentResultPollMark mark{pollInFlight_};
    co_await poll(pollGeneration_);
}

QCoro::Task<> PaymentResultCubit::poll(uint64_t generation) {
    auto reachability = params_.isReachable();
    const bool reachable = co_await std::move(reachability);
    if (!pollStillCurrent(generation)) co_return;
    if (!reachable)
        update([](PaymentResultState& s) {
            s.etimsStatus = etims_push_status::kOffline;
            s.etimsInfo = data_module::EtimsInfoEntity::offline();
        });

    std::optional<int64_t> id;
    if (dataSource_->isRefund()) {
        // only the return order's own id names this document; the form's number is the sale's
        id = dataSource_->order.savedId;
    } else {
        auto lookup = findSaleId();
        id = co_await std::move(lookup);
        if (!pollStillCurrent(generation)) co_return;
    }
    if (!id) co_return;

    auto request = dataSource_->isRefund() ? params_.orderRepository->getReturnOrderInfo(*id)
                                           : params_.orderRepository->getOrderInfo(*id);
    const auto answer = co_await std::move(request);
    if (!pollStillCurrent(generation) || answer.isLeft()) co_return;
    const auto& detail = answer.right();
    const data_module::OrderDetailForm* form = detail && detail->form ? &*detail->form : nullptr;
    const std::optional<int64_t> status = form ? form->etimsPushStatus : std::nullopt;
    if (status == state().etimsStatus) co_return;
    update([&](PaymentResultState& s) {
        s.etimsStatus = status;
        s.etimsFailReason = form ? form->etimsFailRemark : std::nullopt;
        s.etimsInfo = form ? form->etimsInfo : std::nullopt;
    });
    if (etims_push_status::isFinal(status)) cancelTimer();
}

QCoro::Task<std::optional<int64_t>> PaymentResultCubit::findSaleId() {
    const auto self = shared_from_this();
    auto& form = *dataSource_->order.form;
    if (form.id) co_return form.id;
    const std::string number = form.number.value_or(std::string());
    OrderListVo query;
    query.page = 1;
    query.size = 20;
    query.numberList = std::vector<std::string>{number};
    query.orderType = 1;
    auto request = params_.orderRepository->getOrderRecord(std::move(query));
    const auto answer = co_await std::move(request);
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    for (const auto& record : answer.right()->data) {
        if (record.number != number) continue;
        // a sale the upload worker has sent meanwhile: later polls read it directly
        if (record.id) dataSource_->order.form->id = record.id;
        co_return record.id;
    }
    co_return std::nullopt;
}

QCoro::Task<> PaymentResultCubit::pushEtims() {
    const auto self = shared_from_this();
    startPolling();
    const auto& order = dataSource_->order;
    const bool refund = dataSource_->isRefund();
    const std::optional<int64_t> id = refund ? order.savedId : order.form->id;
    // a document the server has not named yet cannot be pushed; the polling goes on
    if (!id) co_return;
    auto request =
        refund ? pushEtimsPosReturnOrder(*params_.api, *id) : pushEtimsPosSaleOrder(*params_.api, *id);
    const auto answer = co_await std::move(request);
    if (answer.isLeft() && !isClosed()) paymentResultToast(answer.left().message);
}

QCoro::Task<> PaymentResultCubit::updateNote(std::string note) {
    const auto self = shared_from_this();
    core_module::ToastUtils::showLoading();
    try {
        co_await writeNote(std::move(note));
    } catch (...) {
        core_module::ToastUtils::dismissLoading();
        throw;
    }
    core_module::ToastUtils::dismissLoading();
}

QCoro::Task<> PaymentResultCubit::writeNote(std::string note) {
    auto& order = dataSource_->order;
    order.form->data = note;
    co_await loadReceiptTemplate();
    if (!order.savedId) {
        auto local = writeNoteLocally(note);
        if (co_await std::move(local)) {
            core_module::showToast(QStringLiteral("Operation successful"));
            co_return;
        }
        // a refund's form number is the returned sale's: only a sale is looked up by number
        if (dataSource_->isRefund()) co_return;
        OrderListVo query;
        query.page = 1;
        query.size = 20;
        query.numberList = std::vector<std::string>{order.form->number.value_or(std::string())};
        query.orderType = 1;
        auto lookup = params_.orderRepository->getOrderRecord(std::move(query));
        const auto records = co_await std::move(lookup);
        if (records.isLeft() || !records.right()) co_return;
        for (const auto& record : records.right()->data) {
            if (record.number == order.form->number) {
                order.savedId = record.id;
                break;
            }
        }
        if (!order.savedId) co_return;
    }
    auto request = updateSaleOrderNote(*params_.api, *order.savedId, note);
    const auto answer = co_await std::move(request);
    if (answer.isLeft())
        paymentResultToast(answer.left().message);
    else
        core_module::showToast(QStringLiteral("Operation successful"));
}

QCoro::Task<bool> PaymentResultCubit::writeNoteLocally(const std::string& note) {
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return false;
    const int64_t storeId = paymentResultStoreId();
    const std::string number = dataSource_->order.form->number.value_or(std::string());
    data_module::OrderQueryAllByStoreIdMessage query;
    query.storeId = storeId;
    query.includePosInfoList = true;
    auto listing = worker->sendMessage<std::vector<data_module::JsonMap>>(std::move(query));
    const auto orders = co_await std::move(listing);
    if (orders.isLeft() || !orders.right()) co_return false;
    bool waiting = false;
    for (const auto& map : *orders.right()) {
        const auto& json = map.json();
        if (json.contains("form") && json["form"].is_object() && json["form"].contains("number") &&
            json["form"]["number"] == number) {
            waiting = true;
            break;
        }
    }
    if (!waiting) co_return false;
    data_module::OrderModifyNoteMessage modify;
    modify.storeId = storeId;
    modify.orderNo = number;
    modify.note = note;
    auto writing = worker->sendMessage<bool>(std::move(modify));
    const auto written = co_await std::move(writing);
    // the upload worker may have sent and removed the row meanwhile: then the server takes the note
    co_return written.isRight() && written.right().value_or(false);
}

void PaymentResultCubit::close() {
    cancelTimer();
    BaseCubit::close();
}

}  // namespace pos_module
