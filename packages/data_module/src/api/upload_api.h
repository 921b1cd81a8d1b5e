#pragma once

// The sync worker's requests that send what the counter stored while offline.

#include "core_base/src/base/either.h"
#include "data_module/generated/json/json_value.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {
struct MemberEntity;
struct MemberEditVo;

template <class T>
using UploadResult = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

// A sale must reach the server before the next cycle, not hang the worker on a dead link.
inline constexpr std::chrono::milliseconds kSaveOrderTimeout{30000};

// Sends one stored order as its JSON; the answer's payload is not read (absent on success).
// `timeout` is both the send and the receive time-out.
QCoro::Task<UploadResult<json::Json>> saveOrder(zq_http_kit::ApiService& api, json::Json order,
                                                std::chrono::milliseconds timeout = kSaveOrderTimeout);

// Creates or updates the member on the server; the member as the server now has it, absent when
// the answer carried none.
QCoro::Task<UploadResult<MemberEntity>> pushMember(zq_http_kit::ApiService& api, MemberEditVo member);

}  // namespace data_module
