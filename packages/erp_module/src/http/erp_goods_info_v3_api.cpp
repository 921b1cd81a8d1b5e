/*
 * Loads one goods by its id with a GET and reads the answer with a converter of its own, which
 * lets nothing but a JSON object through to fromJson.
 */
#include "erp_module/src/http/erp_goods_info_v3_api.h"

#include "core_base/src/base/app_log.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/http/erp_request.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
std::optional<GoodsInfoV3Entity> goodsInfoV3FromPayload(const Json& payload) {
    // Null fails here too, so a missing goods is not taken for an empty one. The line is logged
    // before the throw and names the type, not the payload.
    if (!payload.is_object()) {
        const std::string line =
            "ERP answer of type GoodsInfoV3Entity does not convert: it is no JSON object";
        core_module::app_log::error(QString::fromStdString(line));
        throw JsonConvertError(line);
    }
    return GoodsInfoV3Entity::fromJson(payload);
}
}  // namespace

QCoro::Task<ErpResult<GoodsInfoV3Entity>> crmAppGoodsInfoV3(zq_http_kit::ApiService& api, int64_t goodsId) {
    Json query = Json::object();
    query["goodsId"] = goodsId;
    return data_module::apiGet<GoodsInfoV3Entity>(api, "/base/goods/crmAppGoodsInfoV3", query,
                                                  &goodsInfoV3FromPayload);
}

}  // namespace erp_module
