#include "data_module/src/api/member_pull_api.h"

#include "data_module/generated/json/json_convert.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<OfflineMemberEntity>> pullMemberPage(zq_http_kit::ApiService& api,
                                                                        zq_http_kit::Json body) {
    auto builder = api.post<OfflineMemberEntity>("/user/posMember/incrPullMemberV2");
    builder.body(std::move(body)).converter(&fromJsonAsT<OfflineMemberEntity>);
    co_return co_await builder.execute();
}

}  // namespace data_module
