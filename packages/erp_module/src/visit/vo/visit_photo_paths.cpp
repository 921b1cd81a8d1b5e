#include "erp_module/src/visit/vo/visit_photo_paths.h"

namespace erp_module {

bool isLocalImagePath(std::string_view reference) {
    return !reference.starts_with("http://") && !reference.starts_with("https://");
}

std::optional<std::string> uploadFolderPhotoName(std::string_view reference) {
    if (reference.empty() || reference == "." || reference == "..") return std::nullopt;
    if (reference.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
    if (!isLocalImagePath(reference)) return std::nullopt;
    return std::string(reference);
}

UploadImgTemp imageFromPath(const std::string& reference) {
    UploadImgTemp tile;
    tile.randomKey = UploadImgTemp::newRandomKey();
    if (isLocalImagePath(reference)) {
        tile.type = 1;
        tile.localFilePath = reference;
    } else {
        tile.type = 2;
        tile.imageURL = reference;
    }
    return tile;
}

}  // namespace erp_module
