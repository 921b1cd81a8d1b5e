#pragma once

// The post of a list page or a list's totals, which a newer query of the same list cancels. The
// other endpoints send theirs through data_module's apiPost and apiGet.

#include "data_module/src/api/api_request.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "zq_http_kit/src/api_dispose_bag.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <string>
#include <utility>

namespace erp_module {

// A call without a token gets its own. The records of a page of many rows are read on Qt's pool
// (the ERP converter is one for the program and keeps no thread's state), so tens of thousands of
// rows never hold the window; a payload that does not convert is logged on the calling thread.
template <class T, class Converter>
QCoro::Task<ErpResult<T>> erpCancellablePost(zq_http_kit::ApiService& api, std::string path,
                                             zq_http_kit::Json body, Converter converter,
                                             std::shared_ptr<zq_http_kit::APIDisposeBag> cancelToken) {
    if (!cancelToken) cancelToken = std::make_shared<zq_http_kit::APIDisposeBag>();
    auto builder = api.post<T>(std::move(path));
    builder.body(std::move(body))
        .converter([converter = std::move(converter)](const zq_json_kit::Json& payload) {
            const ErpFailureToldByCaller told;
            return converter(payload);
        })
        .readOffThread(&logErpPayloadFailureLine)
        .cancelWith(std::move(cancelToken));
    co_return co_await builder.execute();
}

}  // namespace erp_module
