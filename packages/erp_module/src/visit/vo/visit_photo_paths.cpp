/*
 * Tells a photo of this device from a server picture by the dashes in the last segment of its
 * saved reference. The upload name check and the tile builder both rest on that one test.
 */
#include "erp_module/src/visit/vo/visit_photo_paths.h"

#include <algorithm>

namespace erp_module {

bool isLocalImagePath(std::string_view reference) {
    const auto slash = reference.rfind('/');
    // Dashes in folder names do not count: "a-b-c/x-1.png" leaves "x-1.png" with one dash, so it
    // is a server picture, while "x-y-1.png" has two and is local.
    const auto name = slash == std::string_view::npos ? reference : reference.substr(slash + 1);
    // "-watermark-<time>.png", the name the stamp gives, is three parts
    return std::count(name.begin(), name.end(), '-') >= 2;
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
