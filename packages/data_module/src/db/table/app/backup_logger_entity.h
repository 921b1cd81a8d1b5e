#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// A log backup still waiting for upload.
struct BackupLoggerEntity {
    PAVU_ENTITY(BackupLoggerEntity);
    PAVU_FIELD(std::string, uploadId);
    PAVU_FIELD(int64_t, storeId) = 0;
    PAVU_FIELD(int64_t, enterpriseId) = 0;
};

}  // namespace data_module
