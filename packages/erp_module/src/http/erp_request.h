#pragma once

// The post of a list page or a list's totals, which a newer query of the same list cancels. The
// other endpoints send theirs through data_module's apiPost and apiGet.

#include "data_module/src/api/api_request.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "zq_http_kit/src/api_dispose_bag.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <string>
#include <utility>

namespace erp_module {

// A call without a token gets its own.
template <class T, class Converter>
QCoro::Task<ErpResult<T>> erpCancellablePost(zq_http_kit::ApiService& api, std::string path,
                                             zq_http_kit::Json body, Converter converter,
                                             std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    if (!cancelToken) cancelToken = std::make_shared<zq_http_kit::APIDisposeBag>();
    auto builder = api.post<T>(std::move(path));
    builder.body(std::move(body)).converter(std::move(converter)).cancelWith(std::move(cancelToken));
    co_return co_await builder.execute();
}

}  // namespace erp_module
