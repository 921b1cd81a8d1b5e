/*
 * Uploads sales and members and prepares the values that mark a member as published. Saving an
 * order sets its own time limits and a forgiving converter, while publishing a member builds on
 * pushMember and adds a stricter test of the answer.
 */
#include "data_module/src/api/upload_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/api_request.h"
#include "data_module/src/entity/member_edit_vo.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/payment_result_entity.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace data_module {

namespace {

// Any standard exception from reading becomes an empty result, so the request still counts as a
// success, only without a record.
std::optional<PaymentResultEntity> uploadSavedOrderCopy(const json::Json& payload) {
    try {
        return fromJsonAsT<PaymentResultEntity>(payload);
    } catch (const std::exception&) {
        // the envelope said booked: a copy we cannot read must not make the sale look unsent
        return std::nullopt;
    }
}

}  // namespace

QCoro::Task<UploadResult<PaymentResultEntity>> saveOrder(zq_http_kit::ApiService& api, json::Json order,
                                                         std::chrono::milliseconds timeout) {
    auto builder = api.post<PaymentResultEntity>("/pos/posOrder/order/save");
    // The one timeout is used for both limits the builder takes.
    builder.body(std::move(order)).timeouts(timeout, timeout).converter(&uploadSavedOrderCopy);
    co_return co_await builder.execute();
}

QCoro::Task<UploadResult<MemberEntity>> pushMember(zq_http_kit::ApiService& api, MemberEditVo member) {
    return apiPost<MemberEntity>(api, "/user/posMember/pushMember", member.toJson(),
                                 &fromJsonAsT<MemberEntity>);
}

// A success always carries a member with an id; a failed push is handed on with its error
// unchanged.
QCoro::Task<core_module::Either<zq_http_kit::APIError, MemberEntity>> publishMember(
    zq_http_kit::ApiService& api, MemberEntity member) {
    auto pushing = pushMember(api, MemberEditVo::fromMember(member));
    auto pushed = co_await std::move(pushing);
    if (pushed.isLeft()) co_return core_module::Left{std::move(pushed.left())};
    // The record's presence is tested first, because its id can only be read when there is one.
    if (!pushed.right() || !pushed.right()->id) {
        zq_http_kit::APIError missing(std::nullopt, std::string(kPushedMemberWithoutId), true);
        co_return core_module::Left{std::move(missing)};
    }
    co_return core_module::Right{std::move(*pushed.right())};
}

// An absent id or number is left out rather than written as null; publish_status is always set.
JsonMap publishedMemberValues(const MemberEntity& server) {
    json::Json values = json::Json::object();
    values["publish_status"] = 1;
    if (server.id) values["member_id"] = *server.id;
    if (server.number) values["number"] = *server.number;
    return JsonMap(std::move(values));
}

}  // namespace data_module
