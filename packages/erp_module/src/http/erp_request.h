#pragma once

// One request of an ERP endpoint, as every endpoint function sends it: a body posted or a query
// asked at a path, the answer's payload read by a converter (the default one without).

#include "erp_module/src/http/erp_goods_api.h"
#include "zq_http_kit/src/api_dispose_bag.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <string>
#include <utility>

namespace erp_module {

template <class T, class Converter>
QCoro::Task<ErpResult<T>> erpPost(zq_http_kit::ApiService& api, std::string path, zq_http_kit::Json body,
                                  Converter converter) {
    auto builder = api.post<T>(std::move(path));
    builder.body(std::move(body)).converter(std::move(converter));
    co_return co_await builder.execute();
}

template <class T>
QCoro::Task<ErpResult<T>> erpPost(zq_http_kit::ApiService& api, std::string path, zq_http_kit::Json body) {
    auto builder = api.post<T>(std::move(path));
    builder.body(std::move(body));
    co_return co_await builder.execute();
}

template <class T, class Converter>
QCoro::Task<ErpResult<T>> erpGet(zq_http_kit::ApiService& api, std::string path, zq_http_kit::Json query,
                                 Converter converter) {
    auto builder = api.get<T>(std::move(path));
    builder.query(query).converter(std::move(converter));
    co_return co_await builder.execute();
}

template <class T, class Converter>
QCoro::Task<ErpResult<T>> erpGet(zq_http_kit::ApiService& api, std::string path, Converter converter) {
    auto builder = api.get<T>(std::move(path));
    builder.converter(std::move(converter));
    co_return co_await builder.execute();
}

// The post of a list page or a list's totals, which a newer query of the same list cancels; a call
// without a token gets its own.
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
