#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The server's request for this device's logs: when id, storeId and enterpriseId are all
// set, the device packs its logs and that store's and enterprise's databases under the id.
struct DeviceLogEntity {
    PAVU_ENTITY(DeviceLogEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, storeId);
};

}  // namespace data_module
