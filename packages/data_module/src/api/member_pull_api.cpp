#include "data_module/src/api/member_pull_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/api_request.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<OfflineMemberEntity>> pullMemberPage(zq_http_kit::ApiService& api,
                                                                        zq_http_kit::Json body) {
    return apiPost<OfflineMemberEntity>(api, "/user/posMember/incrPullMemberV2", std::move(body),
                                        &fromJsonAsT<OfflineMemberEntity>);
}

}  // namespace data_module
