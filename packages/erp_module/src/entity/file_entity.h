#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <string>
#include <string_view>

namespace erp_module {

// A file attached to a document: its name and the address the file server keeps it under. Both
// are texts that are never absent, so a written file never holds null.
struct FileEntity {
    PAVU_ENTITY(FileEntity);
    PAVU_FIELD(std::string, name);
    PAVU_FIELD(std::string, url);

    // The record of an uploaded picture: the last segment of its local path (split at "/" or
    // "\") and the address the upload returned.
    static FileEntity fromUploadedPicture(std::string_view localPath, std::string url);
};

}  // namespace erp_module
