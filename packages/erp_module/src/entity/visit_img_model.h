#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// A photo of a visit sub-task waiting to be uploaded; built by the visit screens, never read from
// an answer.
struct VisitImgModel {
    PAVU_ENTITY(VisitImgModel);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, localPath);    // the file on this device
    PAVU_FIELD(Opt<std::string>, netWorkPath);  // the photo already on the server
    PAVU_FIELD(Opt<int64_t>, pickImgType);      // 1: a file on this device, 2: on the server
    PAVU_FIELD(Opt<int64_t>, visitImgType);     // the sub-task's kind
    PAVU_FIELD(Opt<int64_t>, taskId);           // the sub-task's id
    PAVU_FIELD(int64_t, isDel) = 0;
};

}  // namespace erp_module
