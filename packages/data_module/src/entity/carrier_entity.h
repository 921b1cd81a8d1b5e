#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The carrier and driver that bring the goods of a transfer order; never written with nulls.
struct CarrierEntity {
    PAVU_ENTITY(CarrierEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, carrierName);
    PAVU_FIELD(std::string, driverName);
    PAVU_FIELD(std::string, driverPhone);
    PAVU_FIELD(std::string, licensePlate);
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(int64_t, enterpriseId) = 0;
};

}  // namespace data_module
