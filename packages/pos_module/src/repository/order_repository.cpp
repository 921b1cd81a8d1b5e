/*
 * Serves the counter's order and shift needs through two channels: the API service for server data
 * and the sync worker for rows in the local database. Most server methods forward one request and
 * hand its Either back unchanged, while the shift lookup and the eTIMS status fall back on local
 * data when the server fails. A shift the server reports becomes an upsert message and is mirrored
 * locally before its id reaches the order. Session, worker and storage are looked up in DI at the
 * time of use; the API service is the one thing held as a member.
 */
#include "pos_module/src/repository/order_repository.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "data_module/src/api/shift_handover_api.h"
#include "data_module/src/domain/repository/local_current_shift.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/entity/member_summary_entity.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "data_module/src/entity/pos_statistics_entity.h"
#include "data_module/src/entity/shift_handover_dto.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/repository/pos_session.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace pos_module {

namespace {

using core_module::DI;

// The defaults are what callers get without a registered session: user 0, an empty company id and
// no enterprise.
struct OrderRepositorySessionIds {
    int64_t userId = 0;
    std::string companyId;
    std::optional<int64_t> enterpriseId;
};

// Reads the session afresh on each call, so the result is a snapshot. A coroutine that needs the
// same ids before and after an await has to take them before it suspends.
OrderRepositorySessionIds orderRepositorySessionIds() {
    OrderRepositorySessionIds ids;
    if (const auto session = DI::tryGet<PosSession>()) {
        ids.userId = session->userId();
        ids.companyId = session->companyId();
        ids.enterpriseId = session->enterpriseId();
    }
    return ids;
}

// Maps the server's shift onto a local row: shift id, store and user come from the caller, company
// and enterprise from the session, the rest from the dto.
data_module::CashierShiftUpsertMessage orderRepositoryShiftUpsert(const data_module::ShiftHandoverDto& dto,
                                                                  std::string shiftId, int64_t storeId,
                                                                  int64_t userId) {
    const auto ids = orderRepositorySessionIds();
    data_module::CashierShiftUpsertMessage message;
    message.shiftId = std::move(shiftId);
    // The shift's number can arrive in either of two fields; `number` wins, and `shiftNo` counts
    // when it is unset.
    message.shiftNo = dto.number ? dto.number : dto.shiftNo;
    message.storeId = storeId;
    message.userId = userId;
    message.enterpriseId = ids.enterpriseId;
    message.companyId = ids.companyId;
    message.status = dto.status.value_or(0);
    message.openingCash = dto.openingCash.value_or("0");
    message.actualCash = dto.actualCash;
    message.expectedCash = dto.expectedCash;
    message.cashVariance = dto.varianceReason;
    message.reason = dto.remark;
    // The row gets an opening time in every case: openTime first, then shiftStartTime, and the
    // present local time when the dto has neither.
    if (dto.openTime) {
        message.openTime = *dto.openTime;
    } else if (dto.shiftStartTime) {
        message.openTime = *dto.shiftStartTime;
    } else {
        message.openTime = data_module::localIsoText(data_module::localNow());
    }
    // Unlike the opening time this does not fall back on the clock: with both fields unset the
    // handover time stays unset, so an open shift is not given an end.
    message.handoverTime = dto.handoverTime ? dto.handoverTime : dto.shiftEndTime;
    // The whole dto travels along as JSON, so values without a message field of their own are kept
    // too.
    message.meta = data_module::JsonMap(dto.toJson());
    return message;
}

QCoro::Task<> saveShiftLocallyOf(data_module::ShiftHandoverDto dto, std::string shiftId, int64_t storeId,
                                 int64_t userId) {
    // the order goes on with its shift id whatever happens here: the local copy only serves the
    // offline fallback
    auto message = orderRepositoryShiftUpsert(dto, std::move(shiftId), storeId, userId);
    auto write = data_module::upsertLocalShift(DI::tryGet<data_module::AbsSyncWorker>(), std::move(message));
    co_await std::move(write);
}

// The server's answer also decides the local mirror: its open shift is written, and open rows of
// shifts handed over elsewhere go.
QCoro::Task<> mirrorCurrentShiftOf(std::optional<data_module::CashierShiftUpsertMessage> open,
                                   int64_t storeId, int64_t userId) {
    // An empty `open` is passed on as well, since it tells the mirror that the server has no open
    // shift.
    auto mirror = data_module::mirrorServerShift(DI::tryGet<data_module::AbsSyncWorker>(), storeId, userId,
                                                 std::move(open));
    co_await std::move(mirror);
}

// Takes the shared pointer by value so that the service outlives the suspended request, which
// works on a plain reference to it.
QCoro::Task<std::optional<data_module::JsonMap>> currentShiftFromServerOf(
    std::shared_ptr<zq_http_kit::ApiService> api, int64_t storeId, int64_t userId) {
    try {
        const std::string cashierId = std::to_string(orderRepositorySessionIds().userId);
        auto request = data_module::fetchCurrentShiftHandover(*api, cashierId, storeId);
        const auto answer = co_await std::move(request);
        // A failed request leaves before the mirror step, so the local rows stay as they were for
        // the caller's fallback.
        if (answer.isLeft()) co_return std::nullopt;
        // Ends up empty both when the server reports no shift and when its shift yields no id
        // text; the two cases are treated alike below.
        const auto shiftId = answer.right() ? data_module::shiftIdText(*answer.right()) : std::nullopt;
        std::optional<data_module::CashierShiftUpsertMessage> open;
        if (shiftId) open = orderRepositoryShiftUpsert(*answer.right(), *shiftId, storeId, userId);
        auto mirror = mirrorCurrentShiftOf(std::move(open), storeId, userId);
        co_await std::move(mirror);
        // The empty map is still a value, unlike nullopt: it says the server answered, which keeps
        // attachCurrentShift from looking for a local shift.
        if (!shiftId) co_return data_module::JsonMap(nlohmann::ordered_json::object());
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        map["shift_id"] = *shiftId;
        co_return data_module::JsonMap(std::move(map));
    } catch (const std::exception& e) {
        core_module::app_log::warn(QStringLiteral("Current shift not read: ") + QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

}  // namespace

OrderRepository::OrderRepository(std::shared_ptr<zq_http_kit::ApiService> api) : api_(std::move(api)) {}

// Works on its own copy of the order and returns it. No member is touched after the first await,
// because the helper holds its own pointer to the service.
QCoro::Task<data_module::OrdersVo> OrderRepository::attachCurrentShift(data_module::OrdersVo order,
                                                                       int64_t storeId, int64_t userId) {
    auto fromServer = currentShiftFromServerOf(api_, storeId, userId);
    auto shift = co_await std::move(fromServer);
    // Tests whether there was an answer, not whether a shift was found. For example, an empty map
    // from the server skips this branch, while nullopt enters it.
    if (!shift) {
        auto local =
            data_module::localCurrentShift(DI::tryGet<data_module::AbsSyncWorker>(), storeId, userId);
        shift = co_await std::move(local);
    }
    order.setShiftFrom(shift);
    co_return order;
}

// Not a coroutine itself: it hands out the helper's task, whose frame owns a copy of the service
// pointer and so does not depend on this repository staying alive.
QCoro::Task<std::optional<data_module::JsonMap>> OrderRepository::currentShiftFromServer(int64_t storeId,
                                                                                         int64_t userId) {
    return currentShiftFromServerOf(api_, storeId, userId);
}

QCoro::Task<> OrderRepository::saveShiftLocally(data_module::ShiftHandoverDto dto, std::string shiftId,
                                                int64_t storeId, int64_t userId) {
    return saveShiftLocallyOf(std::move(dto), std::move(shiftId), storeId, userId);
}

QCoro::Task<core_module::Either<zq_http_kit::APIError,
                                std::optional<data_module::PageEntity<data_module::OrderEntity>>>>
OrderRepository::getOrderRecord(OrderListVo query, std::shared_ptr<zq_http_kit::APIDisposeBag> cancelBag) {
    // The local copy keeps the service alive while the request is suspended, even if this
    // repository is destroyed meanwhile. The other request methods below do the same.
    const auto api = api_;
    auto request = orderRecord(*api, std::move(query), std::move(cancelBag));
    co_return co_await std::move(request);
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<data_module::OrderCouponListResponse>>>
OrderRepository::couponList(int64_t customerId, int64_t retailerId, std::string orderAmount,
                            std::vector<int64_t> skuIds) {
    const auto api = api_;
    // The namespace must be spelled out: inside the class the bare name would find this method
    // instead of the API function.
    auto request =
        pos_module::couponList(*api, customerId, retailerId, std::move(orderAmount), std::move(skuIds));
    co_return co_await std::move(request);
}

QCoro::Task<bool> OrderRepository::isDigitaxIntegrated() {
    const auto api = api_;
    const auto storage = DI::tryGet<zq_storage_kit::KVStorageService>();
    // The key is built before the request, so a change of session during the await cannot file the
    // answer under another company. Company "12" gives "etims_status_12".
    const QString key =
        QStringLiteral("etims_status_") + QString::fromStdString(orderRepositorySessionIds().companyId);
    auto request = digitaxIntegrationStatus(*api);
    const auto answer = co_await std::move(request);
    if (answer.isRight()) {
        // Just the value 1 means integrated. A successful answer without a value counts as false,
        // and that false is stored over an earlier true.
        const bool integrated = answer.right() && *answer.right() == 1;
        if (storage) {
            auto writing = storage->setValue(key, QVariant(integrated));
            co_await std::move(writing);
        }
        co_return integrated;
    }
    // Reached when the request failed; the stored answer is read but not rewritten.
    if (!storage) co_return false;
    auto reading = storage->get<bool>(key);
    const auto stored = co_await std::move(reading);
    co_return stored.value_or(false);
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<data_module::OrderDetailEntity>>>
OrderRepository::getOrderInfo(int64_t id) {
    const auto api = api_;
    auto request = orderInfo(*api, id);
    co_return co_await std::move(request);
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<data_module::OrderDetailEntity>>>
OrderRepository::getReturnOrderInfo(int64_t id) {
    const auto api = api_;
    auto request = returnOrderInfo(*api, id);
    co_return co_await std::move(request);
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<data_module::OrderDetailEntity>>>
OrderRepository::getReturnOrderInfoErp(int64_t id) {
    const auto api = api_;
    auto request = posSaleReturnOrderErpInfo(*api, id);
    co_return co_await std::move(request);
}

QCoro::Task<
    core_module::Either<zq_http_kit::APIError, std::optional<data_module::MemberBalanceDueSummaryEntity>>>
OrderRepository::memberBalanceDueSummary(int64_t memberId) {
    const auto api = api_;
    auto request = pos_module::memberBalanceDueSummary(*api, memberId);
    co_return co_await std::move(request);
}

QCoro::Task<core_module::Either<zq_http_kit::APIError,
                                std::optional<data_module::PosBatchSettleBalanceDueResultEntity>>>
OrderRepository::batchSettleBalanceDue(std::string amount, int64_t memberId,
                                       std::optional<std::string> paymentIdentifier,
                                       std::optional<int64_t> paymentTypeId,
                                       std::optional<std::string> tradeNo) {
    const auto api = api_;
    // Qualified for the same reason as in couponList. The texts are moved into the call, so they
    // must not be read after it.
    auto request = pos_module::batchSettleBalanceDue(
        *api, std::move(amount), memberId, std::move(paymentIdentifier), paymentTypeId, std::move(tradeNo));
    co_return co_await std::move(request);
}

// Needs no API service, hence static: the sale goes to the sync worker as JSON, and the result is
// an error kind, with nullopt for success.
QCoro::Task<std::optional<data_module::LocalSaveFailure>> OrderRepository::insertOrder(
    data_module::OrdersVo order, int64_t storeId) {
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    // Without a worker nothing can be written, so the caller must hear of a failure rather than
    // take the sale as stored.
    if (!worker) co_return data_module::LocalSaveFailure::other;
    data_module::OrderInsertOrderMessage message;
    message.storeId = storeId;
    message.order = data_module::JsonMap(order.toJson());
    auto request = worker->sendMessage<bool>(std::move(message));
    const auto answer = co_await std::move(request);
    if (answer.isLeft()) {
        core_module::app_log::error(QStringLiteral("订单入库失败 ") +
                                    QString::fromStdString(answer.left().message));
        // The worker's error is translated so that the caller can tell a taken number from other
        // failures.
        co_return data_module::localSaveFailureOf(answer.left());
    }
    // The request went through, but false or a missing value means the row was not confirmed; both
    // count as a failure.
    if (!answer.right().value_or(false)) {
        core_module::app_log::error(QStringLiteral("订单入库失败"));
        co_return data_module::LocalSaveFailure::other;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<data_module::LocalSaveFailure>> OrderRepository::incrementOrderSequence(
    int64_t storeId, std::string deviceNo, std::string day, data_module::DrawnOrderNumber drawn, bool claim) {
    const auto worker = DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return data_module::LocalSaveFailure::other;
    data_module::OrderPlusSeqMessage message;
    // This message carries the store id as text, whereas the insert message takes the number.
    message.storeId = std::to_string(storeId);
    message.deviceNo = std::move(deviceNo);
    message.day = std::move(day);
    message.prefix = std::move(drawn.prefix);
    message.value = drawn.value;
    // Passed through unchanged; whether a used value is refused is decided on the worker's side
    // and comes back as an error.
    message.claim = claim;
    auto request = worker->sendMessage<data_module::JsonValue>(std::move(message));
    const auto answer = co_await std::move(request);
    // Just an error counts as a failure here. The JSON value of a successful answer is not
    // examined, unlike the bool in insertOrder.
    if (answer.isLeft()) {
        core_module::app_log::error(QStringLiteral("订单号序列更新失败 ") +
                                    QString::fromStdString(answer.left().message));
        co_return data_module::localSaveFailureOf(answer.left());
    }
    co_return std::nullopt;
}

}  // namespace pos_module
