#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One tile of the photo-upload control: the tile that adds a photo (type 0), a photo file on this
// device (1) or a photo on the server (2). A tile read without a type is a file on the device.
struct UploadImgTemp {
    PAVU_ENTITY(UploadImgTemp);
    PAVU_FIELD(std::string, localFilePath) = "";
    PAVU_FIELD(std::string, imageURL) = "";
    PAVU_FIELD(int64_t, type) = 1;
    PAVU_FIELD(std::string, randomKey) = "";  // the tile's key within its list

    // A new tile key: 20 characters of [A-Za-z0-9].
    static std::string newRandomKey();
};

}  // namespace erp_module
