/*
 * Defines the codec of a photo tile and draws random tile keys.
 */
#include "erp_module/src/entity/upload_img_temp.h"

#include "erp_module/src/json/erp_entity_codec.h"

#include <QRandomGenerator>

#include <string_view>

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(UploadImgTemp)

std::string UploadImgTemp::newRandomKey() {
    static constexpr std::string_view kTileKeyLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The spaces only set the length; the loop overwrites each one. bounded excludes its limit, so
    // the index stays within 0 to 61.
    std::string key(20, ' ');
    for (auto& letter : key)
        letter =
            kTileKeyLetters[QRandomGenerator::global()->bounded(static_cast<int>(kTileKeyLetters.size()))];
    return key;
}

}  // namespace erp_module
