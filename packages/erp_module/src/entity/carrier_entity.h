#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A carrier with its driver and vehicle (the data module has its own class of this name). Its
// keys are also those of a shipping address's carrier, so a shipping address converts into one.
struct CarrierEntity {
    PAVU_ENTITY(CarrierEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, carrierId);  // as a shipping address holds it
    PAVU_FIELD(Opt<std::string>, carrierName);
    PAVU_FIELD(Opt<std::string>, driverName);
    PAVU_FIELD(Opt<std::string>, driverPhone);
    PAVU_FIELD(Opt<std::string>, licensePlate);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
};

}  // namespace erp_module
