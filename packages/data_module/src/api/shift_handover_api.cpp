#include "data_module/src/api/shift_handover_api.h"

#include "data_module/generated/json/json_convert.h"
#include "zq_http_kit/src/api_service.h"

namespace data_module {

QCoro::Task<zq_http_kit::ApiResult<ShiftHandoverDto>> fetchCurrentShiftHandover(zq_http_kit::ApiService& api,
                                                                                std::string cashierId,
                                                                                int64_t storeId) {
    auto builder = api.get<ShiftHandoverDto>("/pos/posHandover/current");
    builder.query(zq_http_kit::Json{{"storeId", storeId}, {"cashierId", std::move(cashierId)}})
        .converter(&fromJsonAsT<ShiftHandoverDto>);
    co_return co_await builder.execute();
}

std::optional<std::string> shiftIdText(const ShiftHandoverDto& shift) {
    if (shift.id) return std::to_string(*shift.id);
    if (shift.shiftId) return std::to_string(*shift.shiftId);
    return std::nullopt;
}

}  // namespace data_module
