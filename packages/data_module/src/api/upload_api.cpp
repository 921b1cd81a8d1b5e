#include "data_module/src/api/upload_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/member_edit_vo.h"
#include "data_module/src/entity/member_entity.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

namespace data_module {

namespace {

std::optional<json::Json> uploadIgnoredPayload(const json::Json&) {
    return std::nullopt;
}

}  // namespace

QCoro::Task<UploadResult<json::Json>> saveOrder(zq_http_kit::ApiService& api, json::Json order,
                                                std::chrono::milliseconds timeout) {
    auto builder = api.post<json::Json>("/pos/posOrder/order/save");
    builder.body(std::move(order)).timeouts(timeout, timeout).converter(&uploadIgnoredPayload);
    co_return co_await builder.execute();
}

QCoro::Task<UploadResult<MemberEntity>> pushMember(zq_http_kit::ApiService& api, MemberEditVo member) {
    auto builder = api.post<MemberEntity>("/user/posMember/pushMember");
    builder.body(member.toJson()).converter(&fromJsonAsT<MemberEntity>);
    co_return co_await builder.execute();
}

}  // namespace data_module
