/*
 * Gives the attached-file record its codec and builds one from an uploaded picture.
 */
#include "erp_module/src/entity/file_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(FileEntity)

FileEntity FileEntity::fromUploadedPicture(std::string_view localPath, std::string url) {
    const auto cut = localPath.find_last_of("/\\");
    FileEntity file;
    // "pics/a.jpg" gives "a.jpg"; a path ending in a separator gives an empty name.
    file.name = std::string(cut == std::string_view::npos ? localPath : localPath.substr(cut + 1));
    file.url = std::move(url);
    return file;
}

}  // namespace erp_module
