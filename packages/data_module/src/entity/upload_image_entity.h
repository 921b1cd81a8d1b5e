#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// The answer of a file upload; callers keep filePath as the file's reference.
struct UploadImageEntity {
    PAVU_ENTITY(UploadImageEntity);
    PAVU_FIELD(Opt<std::string>, fileName);
    PAVU_FIELD(Opt<std::string>, filePath);
};

}  // namespace data_module
