#pragma once

// Where a visit photo lives, decided once for the photo grids, the custom form and the upload rows.

#include "erp_module/src/entity/upload_img_temp.h"

#include <optional>
#include <string>
#include <string_view>

namespace erp_module {

// A saved photo reference whose last segment (after the last "/", or the whole text) splits at "-"
// into at least 3 parts names a photo of this device; anything else is a picture on the server.
bool isLocalImagePath(std::string_view reference);

// The name of a device photo inside the upload folder, when the saved reference is a plain file
// name there: no "/" or "\", not "." or "..", not empty. Anything else (a path that would reach
// another file of the machine) gives nothing and must never be read or sent.
std::optional<std::string> uploadFolderPhotoName(std::string_view reference);

// The tile of a saved reference, with a new key: a device photo (type 1) or a server picture (2).
UploadImgTemp imageFromPath(const std::string& reference);

}  // namespace erp_module
