#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/user_info_entity.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <string>

namespace user_module {

// Tells a refusal of the server (it answered with an error code) from a request that got no usable
// answer.
using IsServerRefusal = std::function<bool(const zq_http_kit::APIError&)>;

// The signed-in user's information for a company, server first: a server answer is written into
// the local user row of UserManager's user and answered; a refusal is answered as it came; without
// an answer the local company application row answers, with the permissions of its POS application
// (system type 40; none without one). With no local row the request's failure is answered.
// UI context; takes ApiService, AbsSyncWorker and UserManager from DI.
QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<data_module::UserInfoEntity>>>
loadSessionUserInfo(std::string companyId, int64_t enterpriseId, IsServerRefusal isServerRefusal);

// The system type of the POS application.
inline constexpr int64_t kPosSystemType = 40;

}  // namespace user_module
