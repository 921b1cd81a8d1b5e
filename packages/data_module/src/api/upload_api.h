#pragma once

// The requests that send what the counter made to the server: a sale and a member saved at the
// counter. The sync worker's uploads and the checkout that cannot wait for them share these.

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
struct PaymentResultEntity;

template <class T>
using UploadResult = core_module::Either<zq_http_kit::APIError, std::optional<T>>;

// A sale must reach the server before the next cycle, not hang the worker on a dead link.
inline constexpr std::chrono::milliseconds kSaveOrderTimeout{30000};

// The failure of a push whose success names no member: nothing can be stored from it.
inline constexpr const char* kPushedMemberWithoutId = "响应中没有会员id";

// POST "/pos/posOrder/order/save" with the order's JSON. The server's copy of the sale; absent
// when the answer carries none or one that cannot be read (the sale is booked either way).
// `timeout` is both the send and the receive time-out.
QCoro::Task<UploadResult<PaymentResultEntity>> saveOrder(
    zq_http_kit::ApiService& api, json::Json order, std::chrono::milliseconds timeout = kSaveOrderTimeout);

// Creates or updates the member on the server; the member as the server now has it, absent when
// the answer carried none.
QCoro::Task<UploadResult<MemberEntity>> pushMember(zq_http_kit::ApiService& api, MemberEditVo member);

// Pushes a member saved at this counter: the member as the server now has it, with its id. A success
// that names no member id is a failure too (transport, kPushedMemberWithoutId): it may be pushed again.
QCoro::Task<core_module::Either<zq_http_kit::APIError, MemberEntity>> publishMember(
    zq_http_kit::ApiService& api, MemberEntity member);

// The values the local row of a published member takes: published, the server's id, and the server's
// number when it named one (otherwise the row keeps its own).
JsonMap publishedMemberValues(const MemberEntity& server);

}  // namespace data_module
