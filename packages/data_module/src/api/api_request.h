#pragma once

// One request of an endpoint, as every endpoint function sends it: a body posted or a query asked
// at a path, the answer's payload read by a converter (the default one without).

#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <string>
#include <utility>

namespace data_module {

template <class T, class Converter>
QCoro::Task<zq_http_kit::ApiResult<T>> apiPost(zq_http_kit::ApiService& api, std::string path,
                                               zq_http_kit::Json body, Converter converter) {
    auto builder = api.post<T>(std::move(path));
    builder.body(std::move(body)).converter(std::move(converter));
    co_return co_await builder.execute();
}

template <class T>
QCoro::Task<zq_http_kit::ApiResult<T>> apiPost(zq_http_kit::ApiService& api, std::string path,
                                               zq_http_kit::Json body) {
    auto builder = api.post<T>(std::move(path));
    builder.body(std::move(body));
    co_return co_await builder.execute();
}

template <class T, class Converter>
QCoro::Task<zq_http_kit::ApiResult<T>> apiGet(zq_http_kit::ApiService& api, std::string path,
                                              zq_http_kit::Json query, Converter converter) {
    auto builder = api.get<T>(std::move(path));
    builder.query(query).converter(std::move(converter));
    co_return co_await builder.execute();
}

template <class T, class Converter>
QCoro::Task<zq_http_kit::ApiResult<T>> apiGet(zq_http_kit::ApiService& api, std::string path,
                                              Converter converter) {
    auto builder = api.get<T>(std::move(path));
    builder.converter(std::move(converter));
    co_return co_await builder.execute();
}

}  // namespace data_module
