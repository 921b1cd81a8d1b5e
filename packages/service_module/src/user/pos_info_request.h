#pragma once

#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <utility>

namespace service_module {

inline constexpr const char* kPosInfoPath = "/user/user/posInfo";

// GET kPosInfoPath: the signed-in user's information for the company of the session headers. Every
// package that needs it asks here and reads the envelope's "info" with its own `read` (null when
// absent); what `read` throws fails the answer as a reading failure.
template <class T, class Read>
QCoro::Task<zq_http_kit::ApiResult<T>> requestPosInfo(zq_http_kit::ApiService& api, Read read) {
    auto builder = api.get<T>(kPosInfoPath);
    builder.converter(std::move(read));
    auto asking = builder.execute();
    co_return co_await std::move(asking);
}

}  // namespace service_module
