#pragma once

#include "data_module/src/entity/shift_handover_dto.h"
#include "zq_http_kit/src/request_builder.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace data_module {

// The cashier's open shift in the store: a failure, or the shift (none when no shift is open).
// Never throws.
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> fetchCurrentShiftHandover(zq_http_kit::ApiService& api,
                                                                                std::string cashierId,
                                                                                int64_t storeId);

// The requests of a shift's life and records. A failure is the APIError; a success the record
// (none when the server sent no body). Never throw.
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> openHandover(zq_http_kit::ApiService& api,
                                                                   int64_t storeId, std::string openingCash,
                                                                   std::string cashierId);
// `body` is the close body, absent entries already left out.
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> closeHandover(zq_http_kit::ApiService& api,
                                                                    zq_http_kit::Json body);
// The shift's live figures.
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> getHandoverSummary(zq_http_kit::ApiService& api,
                                                                         int64_t storeId, int64_t shiftId,
                                                                         std::string cashierId);
// `body` is the history body, absent entries already left out.
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverRecordPageDto>> getHandoverRecord(
    zq_http_kit::ApiService& api, zq_http_kit::Json body);
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> getHandoverInfo(zq_http_kit::ApiService& api,
                                                                      int64_t id);
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverOrderRecordPageDto>> getHandoverSaleOrderRecord(
    zq_http_kit::ApiService& api, int64_t handoverId, int64_t page, int64_t size);
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverOrderRecordPageDto>> getHandoverReturnOrderRecord(
    zq_http_kit::ApiService& api, int64_t handoverId, int64_t page, int64_t size);
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverPaymentStatDto>> getHandoverSaleOrderStat(
    zq_http_kit::ApiService& api, int64_t handoverId);
QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverPaymentStatDto>> getHandoverReturnOrderStat(
    zq_http_kit::ApiService& api, int64_t handoverId);

// The shift's "id" as text, else its "shiftId"; none when it has neither.
std::optional<std::string> shiftIdText(const ShiftHandoverDto& shift);

}  // namespace data_module
