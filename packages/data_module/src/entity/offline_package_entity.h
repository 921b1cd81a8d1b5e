#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// One packaging task of the offline data package: `packageId` asks for its state, `downloadUrl`
// is the finished archive and `fileMd5` its digest as the server states it.
struct OfflinePackageEntity {
    PAVU_ENTITY(OfflinePackageEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, packageId);
    PAVU_FIELD(Opt<std::string>, packageStatus);
    PAVU_FIELD(Opt<std::string>, serverTime);
    PAVU_FIELD(Opt<std::string>, downloadUrl);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, storeId);
    PAVU_FIELD(Opt<std::string>, fileMd5);
};

}  // namespace data_module
