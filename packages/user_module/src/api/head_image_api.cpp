/*
 * Sends one GET request that sets a salesman's head image, with both values in the query, and
 * hands the raw result back.
 */
#include "user_module/src/api/head_image_api.h"

#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace user_module {

QCoro::Task<zq_http_kit::ApiResult<zq_http_kit::Json>> updateHeadImg(zq_http_kit::ApiService& api,
                                                                     std::string salesmanId,
                                                                     std::string headImg) {
    // The builder stays a local of this coroutine, so it lives until the awaited request is done.
    auto builder = api.get<zq_http_kit::Json>("/user/salesman/updateHeadImg");
    zq_http_kit::Json query = zq_http_kit::Json::object();
    query["salesmanId"] = salesmanId;
    query["headImg"] = headImg;
    builder.query(query);
    auto sending = builder.execute();
    co_return co_await std::move(sending);
}

}  // namespace user_module
