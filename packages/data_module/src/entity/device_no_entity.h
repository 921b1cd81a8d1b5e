#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// One POS device of a store. The device-identifier table keeps the written map as its "meta"
// text, so every field holds a value and the text reads back to the same record.
struct DeviceNoEntity {
    PAVU_ENTITY(DeviceNoEntity);
    PAVU_FIELD(int64_t, enterpriseId) = 0;
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(std::string, deviceNo);
    PAVU_FIELD(int64_t, deviceIdentifier) = 0;  // the device's number within the store
    PAVU_FIELD(std::string, deviceName);
};

}  // namespace data_module
