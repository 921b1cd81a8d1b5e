/*
 * Answers member queries and edits from two sources: typed messages to the sync worker for the
 * locally stored members, and HTTP requests through the shared API service for amounts, points,
 * coupons and publishing. The local methods look the worker up at call time, fill a message, await
 * the reply and flatten a missing worker, a failure or an absent value into their result. The
 * server methods hand the API's result on unchanged, errors included. The API pointer is the sole
 * state the object holds; the company comes from the session at the time of the call.
 */
#include "pos_module/src/repository/member_repository.h"

#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/data_module_api.h"
#include "data_module/src/api/map_ext.h"
#include "data_module/src/api/upload_api.h"
#include "data_module/src/entity/member_edit_vo.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/member_redeem_record_entity.h"
#include "data_module/src/entity/member_summary_entity.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/repository/pos_session.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace pos_module {

namespace {

using data_module::MemberEntity;
using data_module::PageEntity;

// Read anew on every call, so a change of session takes effect with the next message. Without a
// session the id is empty and callers still send their message.
std::string memberRepositoryCompanyId() {
    const auto session = core_module::DI::tryGet<PosSession>();
    return session ? session->companyId() : std::string();
}

// Catches the parse exception here, so that a malformed page ends as an empty optional instead of
// being thrown out of the awaiting coroutine.
std::optional<PageEntity<MemberEntity>> memberRepositoryPageOf(const data_module::json::Json& map) {
    try {
        return PageEntity<MemberEntity>::fromJson(
            map, [](const data_module::json::Json& m) { return std::optional(MemberEntity::fromJson(m)); });
    } catch (const std::exception&) {
        // a page that does not read is treated as an unanswered request
        return std::nullopt;
    }
}

// The answer's "items", one name each; entries without a text name are left out.
std::optional<std::vector<std::string>> memberRepositoryRangeNames(const data_module::json::Json& info) {
    // An answer without an "items" array yields an empty list, not an empty optional, so callers
    // see "no names" rather than "no value". For items [{"itemName":"A"}, {"itemName":5}, "x"] the
    // result is ["A"].
    std::vector<std::string> names;
    // The order of the tests matters: indexing a const JSON object with a key it lacks is
    // undefined, so contains() has to come before the lookup.
    if (!info.is_object() || !info.contains("items") || !info["items"].is_array()) return names;
    for (const auto& item : info["items"])
        if (item.is_object() && item.contains("itemName") && item["itemName"].is_string())
            names.push_back(item["itemName"].get<std::string>());
    return names;
}

}  // namespace

MemberRepository::MemberRepository(std::shared_ptr<zq_http_kit::ApiService> api) : api_(std::move(api)) {}

QCoro::Task<std::optional<PageEntity<MemberEntity>>> MemberRepository::getMemberPage(
    int64_t page, std::optional<std::string> keyword) {
    // The local shared pointer keeps the worker alive while the coroutine is suspended, even if
    // the registration changes meanwhile.
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    const auto session = core_module::DI::tryGet<PosSession>();
    data_module::MemberSelectPageMessage message;
    message.page = page;
    message.pageSize = kMemberPageSize;
    message.keyword = std::move(keyword);
    message.companyId = session ? session->companyId() : std::string();
    auto request = worker->sendMessage<data_module::JsonMap>(std::move(message));
    const auto answer = co_await std::move(request);
    // Two cases end here: the worker reported an error, or it succeeded without a value. Past this
    // line the right side can be dereferenced.
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    co_return memberRepositoryPageOf(answer.right()->json());
}

QCoro::Task<MemberRepository::Result<std::vector<data_module::MemberAmountEntity>>>
MemberRepository::getMemberSaleActualAmount(std::vector<int64_t> memberIds) {
    using Amounts = std::vector<data_module::MemberAmountEntity>;
    // Copying the pointer into the coroutine frame keeps the service alive across the await. After
    // this line the body no longer touches the repository, so the object may be destroyed while
    // the request runs.
    const auto api = api_;
    zq_http_kit::Json body = zq_http_kit::Json::object();
    // An empty id list is not filtered out; the request is sent all the same.
    body["ids"] = std::move(memberIds);
    auto builder = api->post<Amounts>("/business/posSaleOrder/getMemberSaleActualAmount");
    builder.body(data_module::MapExt::removeNullValues(std::move(body)))
        .converter(&data_module::fromJsonAsT<Amounts>);
    co_return co_await builder.execute();
}

QCoro::Task<MemberRepository::Result<std::vector<data_module::MemberPointLevelEntity>>>
MemberRepository::loadMemberPointAccounts(std::vector<int64_t> memberIds) {
    const auto api = api_;
    auto request = batchGetByPosMemberIds(*api, std::move(memberIds));
    co_return co_await std::move(request);
}

QCoro::Task<MemberRepository::Result<PageEntity<data_module::MemberRedeemRecordEntity>>>
MemberRepository::pointTransactionPage(int64_t memberId, int64_t page) {
    const auto api = api_;
    // The namespace is required: inside the class the unqualified name finds this method, which
    // hides the free function of the same name.
    auto request = pos_module::pointTransactionPage(*api, memberId, page);
    co_return co_await std::move(request);
}

QCoro::Task<MemberRepository::Result<PageEntity<data_module::OrderCoupon>>>
MemberRepository::getMemberCouponPage(int64_t memberId, int64_t page) {
    const auto api = api_;
    auto request = data_module::memberCouponPage(*api, memberId, page);
    co_return co_await std::move(request);
}

QCoro::Task<MemberRepository::Result<std::vector<std::string>>> MemberRepository::getMemberCouponRange(
    int64_t couponId, int64_t itemScopeType) {
    const auto api = api_;
    auto builder = api->post<std::vector<std::string>>("/user/posMember/coupon/range");
    // Both values are plain integers, so there are no nulls to strip from the body.
    builder.body(zq_http_kit::Json{{"couponId", couponId}, {"itemScopeType", itemScopeType}})
        .converter(&memberRepositoryRangeNames);
    co_return co_await builder.execute();
}

QCoro::Task<std::optional<MemberEntity>> MemberRepository::getMemberById(int64_t localId) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return std::nullopt;
    data_module::MemberSelectByIDMessage message;
    message.id = localId;
    auto request = worker->sendMessage<std::optional<MemberEntity>>(std::move(message));
    auto answer = co_await std::move(request);
    // The reply is an optional inside an optional. The outer one is empty when no value came back;
    // the inner one is empty when no member was found, and the last line returns it as it is.
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    co_return *answer.right();
}

QCoro::Task<std::vector<MemberEntity>> MemberRepository::getMembersByIds(std::vector<int64_t> localIds) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    // Without ids the worker is not asked at all.
    if (!worker || localIds.empty()) co_return std::vector<MemberEntity>{};
    data_module::MemberSelectByIdsMessage message;
    message.ids = std::move(localIds);
    auto request = worker->sendMessage<std::optional<std::vector<MemberEntity>>>(std::move(message));
    auto answer = co_await std::move(request);
    // Checks error, absent value and absent list in that order, since each dereference relies on
    // the one before it. All three become an empty list.
    if (answer.isLeft() || !answer.right() || !*answer.right()) co_return std::vector<MemberEntity>{};
    std::vector<MemberEntity> members = std::move(**answer.right());
    co_return members;
}

QCoro::Task<bool> MemberRepository::existsByNumber(std::string number) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return false;
    data_module::MemberExistByNumberMessage message;
    message.companyId = memberRepositoryCompanyId();
    message.number = std::move(number);
    auto request = worker->sendMessage<bool>(std::move(message));
    const auto answer = co_await std::move(request);
    // False covers both "not found" and "could not be checked", so callers cannot tell a free
    // number from a failed lookup.
    co_return answer.isRight() && answer.right().value_or(false);
}

QCoro::Task<bool> MemberRepository::existsByPhone(std::string phone) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return false;
    data_module::MemberExistByPhoneMessage message;
    message.companyId = memberRepositoryCompanyId();
    message.phone = std::move(phone);
    auto request = worker->sendMessage<bool>(std::move(message));
    const auto answer = co_await std::move(request);
    co_return answer.isRight() && answer.right().value_or(false);
}

QCoro::Task<core_module::Either<data_module::SyncError, int64_t>> MemberRepository::insertOrUpdate(
    MemberEntity member, std::string companyName) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    // A missing worker is reported as a SyncError of the closed-worker type, so callers handle it
    // on the same path as a failure from the worker.
    if (!worker)
        co_return core_module::Left(
            data_module::SyncError{.type = std::string(data_module::kSyncWorkerClosedError)});
    data_module::MemberInsertOrUpdateMessage message;
    message.member = std::move(member);
    message.companyId = memberRepositoryCompanyId();
    message.companyName = std::move(companyName);
    auto request = worker->sendMessage<int64_t>(std::move(message));
    auto answer = co_await std::move(request);
    if (answer.isLeft()) co_return core_module::Left(answer.left());
    // A success without a value becomes 0 on the right, so a right result alone does not prove
    // that a row was written.
    co_return core_module::Right(answer.right().value_or(int64_t{0}));
}

QCoro::Task<bool> MemberRepository::setHead(int64_t localId, std::string head) {
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return false;
    data_module::MemberModifyMessage message;
    message.id = localId;
    // The message carries the "head" value alone, keyed by the local row id; no company is needed.
    data_module::json::Json values = data_module::json::Json::object();
    values["head"] = std::move(head);
    message.values = data_module::JsonMap(std::move(values));
    auto request = worker->sendMessage<int64_t>(std::move(message));
    const auto answer = co_await std::move(request);
    // The reply is a count: 1 gives true, while 0, no value or an error gives false.
    co_return answer.isRight() && answer.right().value_or(0) > 0;
}

QCoro::Task<MemberRepository::Result<MemberEntity>> MemberRepository::pushMember(MemberEntity member) {
    const auto api = api_;
    // The member is converted to the edit form before sending. The server's answer goes back to
    // the caller, and this method does not store it locally itself.
    auto request = data_module::pushMember(*api, data_module::MemberEditVo::fromMember(member));
    co_return co_await std::move(request);
}

}  // namespace pos_module
