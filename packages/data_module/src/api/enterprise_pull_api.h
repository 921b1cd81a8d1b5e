#pragma once

// The sync worker's requests that fill the enterprise database.

#include "core_base/src/base/either.h"
#include "data_module/generated/json/json_field.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {
struct DeviceNoEntity;
struct OfflineMemberEntity;
struct StorePaymentEntity;

template <class T>
using EnterprisePullResult = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

// One page of 100 members after the cursor; the body leaves out the keys without a value.
QCoro::Task<EnterprisePullResult<OfflineMemberEntity>> incrPullMember(
    zq_http_kit::ApiService& api, bool force, std::optional<int64_t> lastId,
    std::optional<std::string> lastUpdateTime);

// The company's configuration map as the server sent it (a CompanyConfigEntity reads it); kept as
// the map so that the store can tell a flag the server left out.
// (`getBusinessConfig` of data_module_api.h answers the entity; `posDeviceMappingList` is there.)
QCoro::Task<EnterprisePullResult<json::Json>> getBusinessConfigMap(zq_http_kit::ApiService& api);

// The company's document-number rule ("saleOrderRule", "returnOrderRule") as its map.
QCoro::Task<EnterprisePullResult<json::Json>> getDocNumberRule(zq_http_kit::ApiService& api);

// The current store's payment methods; absent when the server sent none, or no list of them.
QCoro::Task<EnterprisePullResult<List<StorePaymentEntity>>> getStorePayType(zq_http_kit::ApiService& api);

}  // namespace data_module
