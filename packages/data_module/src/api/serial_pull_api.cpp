#include "data_module/src/api/serial_pull_api.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/api_request.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

namespace {

// A page that does not read fails the request: read as nothing, it would end the pull and move
// its cursor past the serial numbers not yet pulled.
std::optional<OfflineSerialEntity> serialPageOrThrow(const json::Json& value) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_object()) throw std::invalid_argument("serial page is not an object");
    return OfflineSerialEntity::fromJson(value);
}

}  // namespace

QCoro::Task<zq_http_kit::ApiResult<OfflineSerialEntity>> getPosInvSerialStock(zq_http_kit::ApiService& api,
                                                                              zq_http_kit::Json body) {
    return apiPost<OfflineSerialEntity>(api, "/pos/posPull/getPosInvSerialStockV2", std::move(body),
                                        &serialPageOrThrow);
}

QCoro::Task<zq_http_kit::ApiResult<List<LevelEntity>>> getMemberGrades(zq_http_kit::ApiService& api) {
    auto builder = api.post<List<LevelEntity>>("/user/posMember/grade");
    builder.converter(&fromJsonAsT<List<LevelEntity>>);
    co_return co_await builder.execute();
}

}  // namespace data_module
