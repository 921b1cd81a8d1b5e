/*
 * Sends the order text or the photo's address to the server and turns either answer into a list of
 * orders. Both requests build their body with RarizUziveVo::toJson and pass orderAssistantOrders
 * as converter, so null and unreadable answers end the same way for both. They differ in address
 * and in that only the photo request can be cancelled. The ApiService is taken by reference and
 * must live until the task has finished.
 */
#include "erp_module/src/order_assistant/api/order_assistant_api.h"

#include "core_base/src/base/app_log.h"
#include "erp_module/src/json/json_convert_content.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <nlohmann/json.hpp>

namespace erp_module {

// An answer that does not read as orders is no failure of the request: it recognised nothing.
// Only the first order is taken, so however many follow, only the first few are read.
std::optional<List<RarizUziveTotalEntity>> orderAssistantOrders(const Json& payload) {
    if (payload.is_null()) return std::nullopt;
    const bool many = payload.is_array() && payload.size() > kOrderAssistantOrdersRead;
    // With 25 orders a copy of the first 20 is converted; with 20 or fewer the payload is
    // converted as it came. The limit applies before the conversion, so a malformed order beyond
    // it cannot spoil the result.
    auto converted = fromJsonAsT<List<RarizUziveTotalEntity>>(
        many ? Json(payload.begin(), payload.begin() + kOrderAssistantOrdersRead) : payload);
    if (converted.isLeft()) {
        core_module::app_log::error(QStringLiteral("order assistant answer does not convert: ") +
                                    QString::fromUtf8(converted.left().what()));
        return std::nullopt;
    }
    return std::move(converted.right());
}

Json RarizUziveVo::toJson() const {
    Json body = Json::object();
    // An unset field is left out, not sent as null.
    if (userQuery) body["user_query"] = *userQuery;
    if (imageUrl) body["imageUrl"] = *imageUrl;
    return body;
}

QCoro::Task<ErpResult<List<RarizUziveTotalEntity>>> orderInfoFromText(zq_http_kit::ApiService& api,
                                                                      RarizUziveVo vo) {
    auto builder = api.post<List<RarizUziveTotalEntity>>("/ai/ai-agent/get-order-info-from-text");
    builder.body(vo.toJson())
        .timeouts(kOrderAssistantTimeout, kOrderAssistantTimeout)
        .converter(&orderAssistantOrders);
    co_return co_await builder.execute();
}

QCoro::Task<ErpResult<List<RarizUziveTotalEntity>>> picOrderGoodList(
    zq_http_kit::ApiService& api, RarizUziveVo vo, std::shared_ptr<zq_http_kit::APIDisposeBag> cancel) {
    // The request is thus always tied to a real handle; one made here is unknown to the caller,
    // who cannot cancel through it.
    if (!cancel) cancel = std::make_shared<zq_http_kit::APIDisposeBag>();
    auto builder = api.post<List<RarizUziveTotalEntity>>("/business/picOrder/picOrderGoodList");
    builder.body(vo.toJson())
        .timeouts(kOrderAssistantTimeout, kOrderAssistantTimeout)
        .cancelWith(std::move(cancel))
        .converter(&orderAssistantOrders);
    co_return co_await builder.execute();
}

}  // namespace erp_module
