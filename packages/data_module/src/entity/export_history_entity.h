#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// One export task as the server lists it; `taskStatus` 4 marks a file that can be downloaded
// from `uploadFilePath`. The export history table binds its columns to the written keys.
struct ExportHistoryEntity {
    PAVU_ENTITY(ExportHistoryEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, taskType);
    PAVU_FIELD(Opt<int64_t>, belongUserId);
    PAVU_FIELD(Opt<int64_t>, belongSubUserId);
    PAVU_FIELD(Opt<int64_t>, systemType);
    PAVU_FIELD(Opt<std::string>, taskCode);
    PAVU_FIELD(Opt<std::string>, taskCodeName);
    PAVU_FIELD(Opt<std::string>, reqParam);
    PAVU_FIELD(Opt<std::string>, fileName);
    PAVU_FIELD(Opt<int64_t>, fileStatus);
    PAVU_FIELD(Opt<int64_t>, fileSize);
    PAVU_FIELD(Opt<std::string>, fileSizeTrans);
    PAVU_FIELD(Opt<int64_t>, dataCount);
    PAVU_FIELD(Opt<int64_t>, dealSuccessCount);
    PAVU_FIELD(JsonValue, dealFailedCount);
    PAVU_FIELD(Opt<std::string>, uploadFilePath);
    PAVU_FIELD(Opt<int64_t>, taskStatus);
    PAVU_FIELD(Opt<std::string>, taskStatusStr);
    PAVU_FIELD(Opt<int64_t>, dealResult);
    PAVU_FIELD(Opt<std::string>, dealMessage);
    PAVU_FIELD(JsonValue, dealMessageDescription);
    PAVU_FIELD(Opt<std::string>, lastDealAt);
    PAVU_FIELD(Opt<std::string>, lastDealAtStr);
    PAVU_FIELD(Opt<int64_t>, downloadCount);
    PAVU_FIELD(Opt<int64_t>, isNotified);
    PAVU_FIELD(Opt<std::string>, gmtCreated);
    PAVU_FIELD(Opt<std::string>, gmtCreatedStr);
    PAVU_FIELD(Opt<std::string>, gmtModified);
    PAVU_FIELD(Opt<std::string>, gmtModifiedStr);
    PAVU_FIELD(Opt<std::string>, operation);
};

}  // namespace data_module
