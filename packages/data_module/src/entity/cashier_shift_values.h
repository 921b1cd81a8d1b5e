#pragma once

#include "data_module/generated/json/json_field.h"

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

// The values of one cashier shift as the server's shift record gives them: the upsert request
// carries them to the sync worker, which writes them to the shift table as they came.
struct CashierShiftValues {
    PAVU_FIELDS(CashierShiftValues);
    PAVU_FIELD(std::string, shiftId);
    PAVU_FIELD(Opt<std::string>, shiftNo);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(int64_t, userId) = 0;
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(std::string, companyId);
    PAVU_FIELD(int64_t, status) = 0;  // 0: the open shift
    PAVU_FIELD(std::string, openingCash) = "0";
    PAVU_FIELD(Opt<std::string>, actualCash);
    PAVU_FIELD(Opt<std::string>, expectedCash);
    PAVU_FIELD(Opt<std::string>, cashVariance);
    PAVU_FIELD(Opt<std::string>, reason);
    PAVU_FIELD(std::string, openTime);
    PAVU_FIELD(Opt<std::string>, handoverTime);
    PAVU_FIELD(JsonMap, meta);  // the server's shift record
};

}  // namespace data_module
