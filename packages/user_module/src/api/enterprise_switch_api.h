#pragma once

#include "core_base/src/base/either.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace zq_http_kit {
class ApiService;
}

namespace user_module {

// GET "/user/enterprise/isOpenWithToken": true while the enterprise's system is open. An answer
// whose "info" is not a Boolean is read as open, so a garbled answer never shows "shut down".
QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> isEnterpriseOpenWithToken(
    zq_http_kit::ApiService& api);

// GET "/user/enterprise/close": shuts the enterprise's system down; the answer is not read.
QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> closeEnterprise(
    zq_http_kit::ApiService& api);

// GET "/user/enterprise/openWithToken": opens it again; the answer is not read.
QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<bool>>> openEnterpriseWithToken(
    zq_http_kit::ApiService& api);

}  // namespace user_module
