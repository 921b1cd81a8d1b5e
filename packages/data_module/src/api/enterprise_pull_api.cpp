#include "data_module/src/api/enterprise_pull_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/api_request.h"
#include "data_module/src/api/map_ext.h"
#include "data_module/src/api/member_pull_api.h"
#include "data_module/src/api/settings_answer_shape.h"
#include "data_module/src/entity/device_no_entity.h"
#include "data_module/src/entity/member_sync_entity.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

namespace {

// A map answer as it came; anything else is absent.
std::optional<json::Json> enterprisePullMap(const json::Json& value) {
    if (!value.is_object()) return std::nullopt;
    return value;
}

}  // namespace

QCoro::Task<EnterprisePullResult<OfflineMemberEntity>> incrPullMember(
    zq_http_kit::ApiService& api, bool force, std::optional<int64_t> lastId,
    std::optional<std::string> lastUpdateTime) {
    json::Json body = json::Json::object();
    body["lastUpdateTime"] = lastUpdateTime ? json::Json(*lastUpdateTime) : json::Json(nullptr);
    body["size"] = 100;
    body["lastMaxId"] = lastId ? json::Json(*lastId) : json::Json(nullptr);
    body["forceSync"] = force;
    co_return co_await pullMemberPage(api, MapExt::removeNullValues(std::move(body)));
}

QCoro::Task<EnterprisePullResult<json::Json>> getBusinessConfigMap(zq_http_kit::ApiService& api) {
    return apiGet<json::Json>(api, "/pos/posPull/getBusinessConfig", &enterprisePullMap);
}

QCoro::Task<EnterprisePullResult<json::Json>> getDocNumberRule(zq_http_kit::ApiService& api) {
    return apiGet<json::Json>(api, "/pos/posPull/getDocNumberRule", &enterprisePullMap);
}

QCoro::Task<EnterprisePullResult<List<StorePaymentEntity>>> getStorePayType(zq_http_kit::ApiService& api) {
    return apiGet<List<StorePaymentEntity>>(api, "/user/posUserRetailStore/getStorePayType",
                                            &paymentMethodsOfShape);
}

}  // namespace data_module
