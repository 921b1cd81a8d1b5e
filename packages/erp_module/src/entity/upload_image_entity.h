#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <string>

namespace erp_module {

// The file service's answer to an upload (the data module has its own class of this name).
struct UploadImageEntity {
    PAVU_ENTITY(UploadImageEntity);
    PAVU_FIELD(Opt<std::string>, fileName);
    PAVU_FIELD(Opt<std::string>, filePath);
};

}  // namespace erp_module
