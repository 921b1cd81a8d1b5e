#pragma once

// The two recognitions of the order assistant: an order text, or the address of an uploaded photo
// of an order. Both answer the recognised orders; an answer that does not read as such is a
// success without a value. Same pattern as erp_home_api.h.

#include "erp_module/src/entity/rariz_uzive_entity.h"
#include "erp_module/src/http/erp_goods_api.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace zq_http_kit {
class APIDisposeBag;
}

namespace erp_module {

// What a recognition sends: the text, or the photo's address.
struct RarizUziveVo {
    std::optional<std::string> userQuery;
    std::optional<std::string> imageUrl;
    // "user_query" and "imageUrl", each only when set.
    Json toJson() const;
};

// A recognition's answer as orders: only the first kOrderAssistantOrdersRead are read (the first
// is the one taken); nothing for null or an answer that does not read as orders (logged).
inline constexpr std::size_t kOrderAssistantOrdersRead = 20;
std::optional<List<RarizUziveTotalEntity>> orderAssistantOrders(const Json& payload);

// The recognitions take up to a minute on the server.
inline constexpr std::chrono::seconds kOrderAssistantTimeout{60};

QCoro::Task<ErpResult<List<RarizUziveTotalEntity>>> orderInfoFromText(zq_http_kit::ApiService& api,
                                                                      RarizUziveVo vo);
// Cancelled through `cancel` (a new handle when none is given).
QCoro::Task<ErpResult<List<RarizUziveTotalEntity>>> picOrderGoodList(
    zq_http_kit::ApiService& api, RarizUziveVo vo,
    std::shared_ptr<zq_http_kit::APIDisposeBag> cancel = nullptr);

}  // namespace erp_module
