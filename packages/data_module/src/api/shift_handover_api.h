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

// The shift's "id" as text, else its "shiftId"; none when it has neither.
std::optional<std::string> shiftIdText(const ShiftHandoverDto& shift);

}  // namespace data_module
