/*
 * Answers the shift screens from the server and blends in the shift's orders held in the local
 * database. A server call checks for a client, awaits the answer, turns a Left into display text
 * and maps the DTO to the screens' model. Store and cashier come from the session copied at
 * construction, so one repository does not mix two cashiers. The server decides the result: the
 * local mirror of the open shift is written after its answer, and a failed write is logged. The
 * detail loads gather every page first and sort by time last.
 */
#include "pos_module/src/screen/operations/repository/shift_handover_remote_repository.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/shift_handover_api.h"
#include "data_module/src/domain/repository/local_current_shift.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/operations/model/shift_handover_mapping.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace pos_module {

namespace {

using core_module::Left;
using core_module::Right;

// Far above any shift's records; ends the paging should a server never reach its own total.
constexpr int64_t kShiftRepositoryMaxRecordPages = 500;
// no client: the session has not set one up yet
constexpr const char* kShiftRepositoryNoApi = "Exception: No connection to the server.";

std::string shiftRepositoryFailure(const zq_http_kit::APIError& error) {
    return "Exception: " + error.message;
}

// Flattens the record and the session into the message for the local row. Expected cash and
// variance are worked out from the record at this moment, so the row shows the figures as of this
// write and needs a new upsert to follow later sales.
data_module::CashierShiftUpsertMessage shiftRepositoryUpsert(const ShiftHandoverRecord& record,
                                                             const ShiftHandoverSession& session,
                                                             data_module::JsonMap meta) {
    data_module::CashierShiftUpsertMessage message;
    message.shiftId = record.id;
    message.shiftNo = record.shiftNo;
    message.storeId = session.storeId;
    message.userId = session.userId;
    message.enterpriseId = session.enterpriseId;
    message.companyId = session.companyId;
    // The row knows two states: 1 for closed, 0 for every other status.
    message.status = record.status == ShiftStatus::closed ? 1 : 0;
    message.openingCash = record.openingCash;
    message.actualCash = record.actualCash;
    message.expectedCash = record.expectedCash();
    message.cashVariance = record.cashVariance();
    message.reason = record.varianceReason;
    message.openTime = record.openedTime.toString(Qt::ISODateWithMs).toStdString();
    // Without a handover time the field keeps its default, so an open shift's row carries none.
    if (record.handoverTime)
        message.handoverTime = record.handoverTime->toString(Qt::ISODateWithMs).toStdString();
    message.meta = std::move(meta);
    return message;
}

template <class Detail>
void shiftRepositorySortByTime(std::vector<Detail>& details) {
    // The stable sort keeps lines of equal time in the order they were gathered. For retail lines
    // that puts the server's before the local ones, which are appended last.
    std::stable_sort(details.begin(), details.end(),
                     [](const Detail& a, const Detail& b) { return a.time < b.time; });
}

// Every page of a shift's order records: a shift may hold more lines than one page.
QCoro::Task<ShiftResult<std::vector<data_module::ShiftHandoverOrderRecordDto>>> shiftRepositoryAllRecords(
    std::shared_ptr<zq_http_kit::ApiService> api, int64_t handoverId, bool refunds) {
    // Collects across pages. With 200 lines a page and a total of 450, the size grows to 200, 400
    // and 450, and the loop ends after page 3. At the page cap, the lines gathered so far are
    // returned as a success.
    std::vector<data_module::ShiftHandoverOrderRecordDto> lines;
    if (!api) co_return Left<std::string>{kShiftRepositoryNoApi};
    for (int64_t page = 1; page <= kShiftRepositoryMaxRecordPages; ++page) {
        auto request = refunds ? data_module::getHandoverReturnOrderRecord(
                                     *api, handoverId, page, ShiftHandoverRemoteRepository::kRecordPageSize)
                               : data_module::getHandoverSaleOrderRecord(
                                     *api, handoverId, page, ShiftHandoverRemoteRepository::kRecordPageSize);
        auto answer = co_await std::move(request);
        // One failed page fails the whole load, and the lines already gathered are dropped, so a
        // caller does not take part of a shift for all of it.
        if (answer.isLeft()) co_return Left<std::string>{shiftRepositoryFailure(answer.left())};
        // A missing or empty page means the end of the records, not an error. It also stops the
        // loop when the total promises more lines than the server delivers.
        if (!answer.right() || !answer.right()->data || answer.right()->data->empty()) break;
        const auto& data = *answer.right()->data;
        lines.insert(lines.end(), data.begin(), data.end());
        // A missing total counts as 0, which any number of lines reaches, so the loop then ends
        // after the page just read.
        const auto total = answer.right()->total.value_or(0);
        if (static_cast<int64_t>(lines.size()) >= total) break;
    }
    co_return Right<std::vector<data_module::ShiftHandoverOrderRecordDto>>{std::move(lines)};
}

// Wraps the joined lines as one page, the shape the detail mappers take. `data` alone is filled;
// the total keeps its default.
data_module::ShiftHandoverOrderRecordPageDto shiftRepositoryPageOf(
    std::vector<data_module::ShiftHandoverOrderRecordDto> lines) {
    data_module::ShiftHandoverOrderRecordPageDto page;
    page.data = std::move(lines);
    return page;
}

// openShift() drops this task without awaiting it. Worker and message are therefore taken by value
// and live in the coroutine's own frame; nothing here refers to the repository, which may be gone
// before the write ends.
QCoro::Task<> shiftRepositoryCacheOpenShift(std::shared_ptr<data_module::AbsSyncWorker> worker,
                                            data_module::CashierShiftUpsertMessage message) {
    auto write = data_module::upsertLocalShift(std::move(worker), std::move(message));
    const bool written = co_await std::move(write);
    if (!written) core_module::app_log::info(QStringLiteral("缓存开班信息失败: not written"));
}

}  // namespace

// The two services are looked up independently, so with one of them missing its fields keep their
// defaults while the other's are still filled.
ShiftHandoverSession ShiftHandoverSession::current() {
    ShiftHandoverSession session;
    if (const auto pos = core_module::DI::tryGet<PosSession>()) {
        session.storeId = pos->storeId();
        session.companyId = pos->companyId();
        session.enterpriseId = pos->enterpriseId();
    }
    if (const auto user = core_module::DI::tryGet<service_module::UserOpenService>()) {
        session.userId = user->userId();
        session.storeName = user->storeName().toStdString();
        session.userName = user->currentUserName().toStdString();
    }
    // Set after the user lookup and outside it, so it matches userId in both cases: user 42 gives
    // "42", no user gives "0".
    session.cashierId = std::to_string(session.userId);
    return session;
}

// Both pointers may be null. Without `api` a request to the server ends in the no-connection
// failure; without `worker` the local orders read as none.
ShiftHandoverRemoteRepository::ShiftHandoverRemoteRepository(
    std::shared_ptr<zq_http_kit::ApiService> api, std::shared_ptr<data_module::AbsSyncWorker> worker,
    ShiftHandoverSession session)
    : api_(std::move(api)), worker_(std::move(worker)), session_(std::move(session)) {}

// Services and session are resolved once, at this call. A client registered in DI later, or
// another cashier signing in, needs a new repository.
std::shared_ptr<ShiftHandoverRemoteRepository> ShiftHandoverRemoteRepository::create() {
    return std::make_shared<ShiftHandoverRemoteRepository>(
        core_module::DI::tryGet<zq_http_kit::ApiService>(),
        core_module::DI::tryGet<data_module::AbsSyncWorker>(), ShiftHandoverSession::current());
}

QCoro::Task<ShiftResult<std::optional<ShiftHandoverRecord>>>
ShiftHandoverRemoteRepository::loadCurrentShift() {
    using Result = ShiftResult<std::optional<ShiftHandoverRecord>>;
    // The copy keeps the client alive across the awaits. The repository itself must still outlive
    // the task, as `worker_` and mergeLocalOrders() are reached through `this` after the first
    // answer.
    auto api = api_;
    if (!api) co_return Result(Left<std::string>{kShiftRepositoryNoApi});
    const auto session = session_;
    auto request = data_module::fetchCurrentShiftHandover(*api, session.cashierId, session.storeId);
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(Left<std::string>{shiftRepositoryFailure(answer.left())});
    // A successful answer without a shift means the cashier has none open. The mirror is told so
    // with nullopt, or an earlier shift's row would stay behind locally.
    if (!answer.right()) {
        auto clear = data_module::mirrorServerShift(worker_, session.storeId, session.userId, std::nullopt);
        const bool cleared = co_await std::move(clear);
        if (!cleared) core_module::app_log::info(QStringLiteral("本地班次清理失败"));
        co_return Result(Right<std::optional<ShiftHandoverRecord>>{std::nullopt});
    }
    const auto shift = *answer.right();
    std::optional<data_module::ShiftHandoverDto> summary;
    // The live figures are asked for by shift id, so a shift without one is mapped from its own
    // fields alone. An id that is not a number is sent as 0.
    if (const auto id = data_module::shiftIdText(shift)) {
        const auto number = shiftIdNumber(*id);
        auto live =
            data_module::getHandoverSummary(*api, session.storeId, number.value_or(0), session.cashierId);
        auto liveAnswer = co_await std::move(live);
        // Unlike a mirror failure, a failed summary fails the load: the shift's figures would
        // otherwise look current without being so.
        if (liveAnswer.isLeft())
            co_return Result(Left<std::string>{shiftRepositoryFailure(liveAnswer.left())});
        summary = liveAnswer.right();
    }
    auto mapped = recordFromDto(shift, summary ? &*summary : nullptr, session.storeName);
    // Local orders are merged before the upsert is built, so the mirrored row holds the same
    // figures the screen gets. The meta, in contrast, is the server's shift as it came, without
    // those orders.
    auto merging = mergeLocalOrders(std::move(mapped));
    auto record = co_await std::move(merging);
    std::optional<data_module::CashierShiftUpsertMessage> open;
    // An opened shift with an id is mirrored. For any other, `open` stays empty and the call below
    // gets nullopt, the same as when the server names no shift.
    if (record.status == ShiftStatus::opened && !record.id.empty())
        open = shiftRepositoryUpsert(record, session, data_module::JsonMap(shift.toJson()));
    // the server answered: a mirror that could not follow is logged, never a failed load
    auto mirror = data_module::mirrorServerShift(worker_, session.storeId, session.userId, std::move(open));
    const bool mirrored = co_await std::move(mirror);
    if (!mirrored) core_module::app_log::info(QStringLiteral("缓存当前班次失败"));
    co_return Result(Right<std::optional<ShiftHandoverRecord>>{std::move(record)});
}

QCoro::Task<ShiftResult<ShiftHandoverRecord>> ShiftHandoverRemoteRepository::openShift(
    std::string openingCash) {
    using Result = ShiftResult<ShiftHandoverRecord>;
    auto api = api_;
    if (!api) co_return Result(Left<std::string>{kShiftRepositoryNoApi});
    const auto session = session_;
    auto request =
        data_module::openHandover(*api, session.storeId, std::move(openingCash), session.cashierId);
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(Left<std::string>{shiftRepositoryFailure(answer.left())});
    // A success without a shift leaves nothing to show or mirror, so it is reported as a failure.
    if (!answer.right())
        co_return Result(Left<std::string>{"Exception: The server answered without a shift."});
    const auto shift = *answer.right();
    // No summary is passed, as none was requested for the new shift. The upsert below copies from
    // `record`, so it has to be built before the record is moved into the result.
    auto record = recordFromDto(shift, nullptr, session.storeName);
    // the mirror is written in the background; the shift is open whatever it answers
    auto caching = shiftRepositoryCacheOpenShift(
        worker_, shiftRepositoryUpsert(record, session, data_module::JsonMap(shift.toJson())));
    (void)caching;  // runs on by itself
    co_return Result(Right<ShiftHandoverRecord>{std::move(record)});
}

QCoro::Task<ShiftResult<bool>> ShiftHandoverRemoteRepository::closeShift(std::string actualCash,
                                                                         ShiftHandoverRecord shift,
                                                                         std::optional<std::string> reason) {
    using Result = ShiftResult<bool>;
    auto api = api_;
    if (!api) co_return Result(Left<std::string>{kShiftRepositoryNoApi});
    // Built from the arguments and the session before anything is awaited. `shift` is taken by
    // value because its id is needed again after the server's answer, when the caller's own record
    // may have changed.
    auto body = shiftCloseBody(shift, actualCash, reason, session_.storeId, session_.cashierId);
    auto request = data_module::closeHandover(*api, std::move(body));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(Left<std::string>{shiftRepositoryFailure(answer.left())});
    // the server closed the shift: a row the mirror keeps is logged, never a failed handover that
    // a retry would close a second time
    auto removal = data_module::removeLocalShift(worker_, shift.id);
    const bool removed = co_await std::move(removal);
    if (!removed) core_module::app_log::info(QStringLiteral("删除本地班次失败"));
    // The value is true on every success; a refused handover arrives as a Left, so callers test
    // the side and not the bool.
    co_return Result(Right<bool>{true});
}

QCoro::Task<ShiftResult<ShiftRecordPage>> ShiftHandoverRemoteRepository::loadRecordPage(
    ShiftHandoverFilter filter, int64_t page) {
    using Result = ShiftResult<ShiftRecordPage>;
    auto api = api_;
    if (!api) co_return Result(Left<std::string>{kShiftRepositoryNoApi});
    // Copied before the await, so mapping the answer does not go back to the repository's members.
    const auto storeName = session_.storeName;
    auto request = data_module::getHandoverRecord(*api, shiftHistoryBody(filter, page, session_.storeId));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(Left<std::string>{shiftRepositoryFailure(answer.left())});
    // An answer without a body becomes an empty page rather than a failure, so the history shows
    // no records instead of an error.
    const auto dto = answer.right().value_or(data_module::ShiftHandoverRecordPageDto{});
    co_return Result(Right<ShiftRecordPage>{toRecordPage(dto, page, storeName)});
}

// Asks for the sale figures, then the refund figures, one after the other. Either failure fails
// both, so a caller does not see sales without their refunds. Sale summaries come first in the
// list, and the order type on each tells the two groups apart.
QCoro::Task<ShiftResult<std::vector<ShiftPaymentSummary>>> ShiftHandoverRemoteRepository::loadPaymentStats(
    int64_t handoverId) {
    using Result = ShiftResult<std::vector<ShiftPaymentSummary>>;
    auto api = api_;
    if (!api) co_return Result(Left<std::string>{kShiftRepositoryNoApi});
    auto sales = data_module::getHandoverSaleOrderStat(*api, handoverId);
    auto saleAnswer = co_await std::move(sales);
    if (saleAnswer.isLeft()) co_return Result(Left<std::string>{shiftRepositoryFailure(saleAnswer.left())});
    auto returns = data_module::getHandoverReturnOrderStat(*api, handoverId);
    auto returnAnswer = co_await std::move(returns);
    if (returnAnswer.isLeft())
        co_return Result(Left<std::string>{shiftRepositoryFailure(returnAnswer.left())});
    auto summaries = toStatSummaries(saleAnswer.right().value_or(data_module::ShiftHandoverPaymentStatDto{}),
                                     ShiftPaymentOrderType::retailOrder);
    const auto refunds =
        toStatSummaries(returnAnswer.right().value_or(data_module::ShiftHandoverPaymentStatDto{}),
                        ShiftPaymentOrderType::retailRefundOrder);
    summaries.insert(summaries.end(), refunds.begin(), refunds.end());
    co_return Result(Right<std::vector<ShiftPaymentSummary>>{std::move(summaries)});
}

QCoro::Task<ShiftResult<std::optional<ShiftHandoverRecord>>> ShiftHandoverRemoteRepository::loadRecordDetail(
    std::string handoverId) {
    using Result = ShiftResult<std::optional<ShiftHandoverRecord>>;
    // Checked before the client, so an id that is not a number gives "no such shift" even without
    // a connection.
    const auto id = shiftIdNumber(handoverId);
    if (!id) co_return Result(Right<std::optional<ShiftHandoverRecord>>{std::nullopt});
    auto api = api_;
    if (!api) co_return Result(Left<std::string>{kShiftRepositoryNoApi});
    const auto storeName = session_.storeName;
    auto request = data_module::getHandoverInfo(*api, *id);
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return Result(Left<std::string>{shiftRepositoryFailure(answer.left())});
    if (!answer.right()) co_return Result(Right<std::optional<ShiftHandoverRecord>>{std::nullopt});
    const auto shift = *answer.right();
    auto loading = loadPaymentStats(*id);
    auto stats = co_await std::move(loading);
    // Passed on unchanged: loadPaymentStats() has already put the "Exception: " prefix on it, and
    // a second one would show on screen.
    if (stats.isLeft()) co_return Result(Left<std::string>{stats.left()});
    auto record = recordFromDto(shift, nullptr, storeName);
    // Empty statistics leave the record as recordFromDto() made it, instead of overwriting its
    // payment figures with nothing.
    if (!stats.right().empty()) record = record.copyWith(stats.right());
    co_return Result(Right<std::optional<ShiftHandoverRecord>>{std::move(record)});
}

QCoro::Task<ShiftResult<std::vector<ShiftOrderDetail>>> ShiftHandoverRemoteRepository::loadRetailOrderDetails(
    std::string handoverId) {
    using Result = ShiftResult<std::vector<ShiftOrderDetail>>;
    const auto userName = session_.userName;
    std::vector<ShiftOrderDetail> details;
    // An id that is not a number skips the server but not the local orders below, which are looked
    // up by the id's text. A shift known locally by such an id still shows its lines.
    if (const auto id = shiftIdNumber(handoverId)) {
        auto request = shiftRepositoryAllRecords(api_, *id, false);
        auto lines = co_await std::move(request);
        if (lines.isLeft()) co_return Result(Left<std::string>{lines.left()});
        details = toOrderDetails(shiftRepositoryPageOf(std::move(lines.right())), userName);
    }
    // A failed local read comes back as an empty list, so the server's lines are still shown.
    auto local = loadLocalShiftOrders(handoverId);
    const auto orders = co_await std::move(local);
    for (const auto& order : orders) {
        // One local order may give several lines, hence the insert of a range.
        const auto lines = toLocalOrderDetails(order, userName);
        details.insert(details.end(), lines.begin(), lines.end());
    }
    shiftRepositorySortByTime(details);
    co_return Result(Right<std::vector<ShiftOrderDetail>>{std::move(details)});
}

QCoro::Task<ShiftResult<std::vector<ShiftRefundDetail>>> ShiftHandoverRemoteRepository::loadRefundDetails(
    std::string handoverId) {
    using Result = ShiftResult<std::vector<ShiftRefundDetail>>;
    const auto id = shiftIdNumber(handoverId);
    // Refunds come from the server alone, so without a numeric id there is nothing to ask for and
    // the list is empty.
    if (!id) co_return Result(Right<std::vector<ShiftRefundDetail>>{{}});
    const auto userName = session_.userName;
    auto request = shiftRepositoryAllRecords(api_, *id, true);
    auto lines = co_await std::move(request);
    if (lines.isLeft()) co_return Result(Left<std::string>{lines.left()});
    auto details = toRefundDetails(shiftRepositoryPageOf(std::move(lines.right())), userName);
    shiftRepositorySortByTime(details);
    co_return Result(Right<std::vector<ShiftRefundDetail>>{std::move(details)});
}

QCoro::Task<std::vector<data_module::OrdersVo>> ShiftHandoverRemoteRepository::loadLocalShiftOrders(
    std::string shiftId) {
    std::vector<data_module::OrdersVo> orders;
    // An empty id names no shift, and without a worker there is no database to ask. Both give an
    // empty list, not an error.
    if (shiftId.empty() || !worker_) co_return orders;
    // the shift's orders are picked and cut down to what its figures read by the one query
    data_module::OrderQueryShiftOrdersMessage message;
    message.storeId = session_.storeId;
    message.shiftId = shiftId;
    // Held locally so that the worker lives until its answer is in.
    auto worker = worker_;
    auto request = worker->sendMessage<std::vector<std::string>>(std::move(message));
    const auto answer = co_await std::move(request);
    // A failure is logged and reads as no local orders. The result type has no error side, so
    // callers cannot tell the two apart.
    if (answer.isLeft()) {
        core_module::app_log::warn(QString::fromStdString("Local orders not read: " + answer.left().message));
        co_return orders;
    }
    if (!answer.right()) co_return orders;
    orders.reserve(answer.right()->size());
    for (const auto& text : *answer.right()) {
        // Each row is the JSON text of one order. A row that is not an object or does not parse
        // into an order is skipped, so one bad row does not cost the others.
        const auto body = zq_json_kit::parseJsonText(text);
        if (!body.is_object()) continue;
        auto order = data_module::OrdersVo::fromJson(body, {.includePosInfoList = false});
        // Checked again on the parsed order, so the result does not rest on the query's selection
        // alone.
        if (order.isRight() && belongsToShift(order.right(), shiftId))
            orders.push_back(std::move(order.right()));
    }
    co_return orders;
}

QCoro::Task<ShiftHandoverRecord> ShiftHandoverRemoteRepository::mergeLocalOrders(ShiftHandoverRecord record) {
    // A shift that is not opened keeps the server's figures. For an opened one the local orders
    // are summed and added; with none waiting, the record goes back unchanged.
    if (record.status != ShiftStatus::opened) co_return record;
    auto loading = loadLocalShiftOrders(record.id);
    const auto orders = co_await std::move(loading);
    if (orders.empty()) co_return record;
    co_return withLocalOrders(record, summarizeLocalOrders(orders));
}

}  // namespace pos_module
