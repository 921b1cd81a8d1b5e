#pragma once

// The visit's photo tiles and the upload rows made from saved sub-tasks. The local-or-server rule
// and the upload-folder names are those of domain/visit/visit_photo_paths.h.

#include "core_base/src/ui/file_picker/cache/pavu_upload_file.h"
#include "erp_module/src/entity/upload_img_temp.h"
#include "erp_module/src/entity/visit_img_model.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QDateTime;

namespace erp_module {

struct ImgWaterInfo;
struct LocationDesc;
struct SubTaskSaveTemp;

namespace VisitUtils {

inline constexpr int kMaxVisitPhotos = 6;

// A new tile key: 20 letters and digits.
std::string randomKey();
// The tiles of a saved photo list ("img" of a saved sub-task): one per non-empty reference, in
// order; no saved value gives none.
std::vector<UploadImgTemp> imagesFromSaveTemp(const std::optional<SubTaskSaveTemp>& saved);
std::vector<UploadImgTemp> imagesFromPathList(std::string_view joined);
// The saved value of a sub-task; nothing when the text is empty or no such JSON object.
std::optional<SubTaskSaveTemp> saveTempFromText(std::string_view subTaskValue);

// The tile that adds a photo (type 0, new key).
UploadImgTemp addTile();
// Appends the add tile to an editable grid that is empty, or holds fewer than `maximum` tiles and
// does not end with an add tile already.
void appendAddSlot(std::vector<UploadImgTemp>& tiles, int maximum, bool editable);
// Removes every tile with this key (the add tile too, when asked).
void removeTile(std::vector<UploadImgTemp>& tiles, const std::string& randomKey);
// The tiles that are no add tile.
int photoCount(const std::vector<UploadImgTemp>& tiles);
// The names of the device photos joined by "," (what a custom-form photo control answers).
std::string localPaths(const std::vector<UploadImgTemp>& tiles);
// Tile by tile the device photo's name or the server picture's address, joined by "," (what a
// sub-task's photo grid saves).
std::string photoPaths(const std::vector<UploadImgTemp>& tiles);
// What a read-only grid previews: the device photos in the upload folder, or, without any, the
// server pictures.
QStringList previewImages(const std::vector<UploadImgTemp>& tiles);
// Where a tile's picture is shown from: the upload folder's file, the address, or nothing.
QString tileImageSource(const UploadImgTemp& tile);

// The caption of a photo: the sub-task, the customer, the address when one is known, and the time
// in the company's date pattern followed by " HH:mm:ss".
QString watermarkText(const ImgWaterInfo& info, const std::optional<LocationDesc>& location,
                      const QDateTime& now);

}  // namespace VisitUtils

// The photos of one saved sub-task to upload after the visit.
class VisitTaskImagePathUtil {
public:
    // Custom forms (rule type 6) from their photo controls of the watermarked kinds, the other
    // rule types from the saved "img" (and "img2" for rule type 3). A device reference that is no
    // plain name of the upload folder is logged and left out.
    static std::vector<VisitImgModel> getVisitImages(std::string_view customForms, int64_t subTaskId,
                                                     std::string_view subTaskValue, int64_t ruleType);
};

// One upload row per device photo, in order: path as saved, the rule type, the sub-task id as text.
std::vector<core_module::PavuUploadFile> toUploadFiles(const std::vector<VisitImgModel>& images);

}  // namespace erp_module
