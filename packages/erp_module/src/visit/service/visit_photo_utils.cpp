/*
 * Converts a sub-task's saved photo references into editing tiles, picture sources and upload
 * rows. For editing, the saved text is parsed, its comma-joined list becomes tiles, and the
 * changed tiles are joined again into a list. For the upload, getVisitImages reads the saved text
 * or the custom form's answers into records, and toUploadFiles keeps those with a device path. In
 * a tile, type 0 is the add slot, 1 a device photo and 2 a server picture.
 */
#include "erp_module/src/visit/service/visit_photo_utils.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/ui/file_picker/cache/upload_folders.h"
#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/json/json_convert_content.h"
#include "erp_module/src/visit/vo/custom_form.h"
#include "erp_module/src/visit/vo/visit_photo_paths.h"
#include "erp_module/src/visit/widget/img_water_info.h"
#include "zq_json_kit/src/json_depth.h"

#include <QDateTime>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int64_t kVisitPhotoCustomFormRule = 6;
constexpr int64_t kVisitPhotoSecondListRule = 3;

// Empty parts are dropped. For "a,,b" the commas found are at 1 and 2, then none: min turns npos
// into the size 4, "b" is taken, and start becomes 5, which ends the loop. A reference containing
// a comma would be split in two.
std::vector<std::string> visitPhotoSplit(std::string_view joined) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t comma = std::min(joined.find(',', start), joined.size());
        if (comma > start) parts.emplace_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

// The separator depends on the text so far being non-empty, so parts should not be empty; both
// callers filter such parts out beforehand.
std::string visitPhotoJoined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty()) joined += ',';
        joined += part;
    }
    return joined;
}

// Exactly one of the two paths is filled and the other is set to an empty text, not left absent.
// toUploadFiles relies on this to tell device photos from server pictures.
VisitImgModel visitPhotoRecord(const std::string& reference, int64_t ruleType, int64_t subTaskId) {
    VisitImgModel record;
    record.visitImgType = ruleType;
    record.taskId = subTaskId;
    if (isLocalImagePath(reference)) {
        record.pickImgType = 1;
        record.localPath = reference;
        record.netWorkPath = "";
    } else {
        record.pickImgType = 2;
        record.localPath = "";
        record.netWorkPath = reference;
    }
    return record;
}

// A device photo is only ever a plain name of the upload folder; any other reference would send
// some other file of the machine.
bool visitPhotoAccepted(const std::string& reference, int64_t subTaskId) {
    if (!isLocalImagePath(reference) || uploadFolderPhotoName(reference)) return true;
    core_module::app_log::warn(
        QStringLiteral("visit photo of sub-task %1 is no upload-folder name, left out: %2")
            .arg(subTaskId)
            .arg(QString::fromStdString(reference)));
    return false;
}

// An absent list adds nothing, and a refused reference is skipped without stopping the ones after
// it. Server references are recorded as well.
void visitPhotoAddList(std::vector<VisitImgModel>& records, const std::optional<std::string>& joined,
                       int64_t ruleType, int64_t subTaskId) {
    if (!joined) return;
    for (const auto& reference : visitPhotoSplit(*joined))
        if (visitPhotoAccepted(reference, subTaskId))
            records.push_back(visitPhotoRecord(reference, ruleType, subTaskId));
}

// The reference a tile stands for, judged again by the one local-or-server rule.
std::string visitPhotoTileReference(const UploadImgTemp& tile) {
    // The add slot falls through to the empty text, which callers must skip.
    if (tile.type == 1) return tile.localFilePath;
    if (tile.type == 2) return tile.imageURL;
    return {};
}

// Walks the rules by index because form.images needs the rule's position. Rules of other kinds and
// rules without an answer are passed over before their tiles are read.
void visitPhotoAddCustomForm(std::vector<VisitImgModel>& records, std::string_view customForms,
                             std::string_view subTaskValue, int64_t subTaskId) {
    const CustomForm form = CustomForm::open(customForms, subTaskValue);
    for (std::size_t rule = 0; rule < form.rules().size(); ++rule) {
        const auto& param = form.rules()[rule];
        if (!customFormKindIsWatermarked(param.formType) || !param.data || param.data->empty()) continue;
        for (const auto& tile : form.images(rule)) {
            const std::string reference = visitPhotoTileReference(tile);
            // Unlike visitPhotoAddList, server pictures are left out here, so a form's records
            // hold device photos only.
            if (reference.empty() || !isLocalImagePath(reference)) continue;
            if (visitPhotoAccepted(reference, subTaskId))
                records.push_back(visitPhotoRecord(reference, kVisitPhotoCustomFormRule, subTaskId));
        }
    }
}

}  // namespace

namespace VisitUtils {

std::string randomKey() {
    return UploadImgTemp::newRandomKey();
}

std::vector<UploadImgTemp> imagesFromPathList(std::string_view joined) {
    std::vector<UploadImgTemp> tiles;
    for (const auto& reference : visitPhotoSplit(joined)) tiles.push_back(imageFromPath(reference));
    return tiles;
}

std::vector<UploadImgTemp> imagesFromSaveTemp(const std::optional<SubTaskSaveTemp>& saved) {
    if (!saved || !saved->img) return {};
    return imagesFromPathList(*saved->img);
}

// Empty text, text that is not JSON, JSON that is not an object (such as "[]") and a failed
// conversion all give nullopt, so callers treat unreadable text like nothing saved.
std::optional<SubTaskSaveTemp> saveTempFromText(std::string_view subTaskValue) {
    if (subTaskValue.empty()) return std::nullopt;
    const Json decoded = zq_json_kit::parseJsonText(subTaskValue);
    if (decoded.is_discarded() || !decoded.is_object()) return std::nullopt;
    auto converted = fromJsonAsT<SubTaskSaveTemp>(decoded);
    if (converted.isLeft()) return std::nullopt;
    return converted.right();
}

// The add slot needs a key as well, since removeTile finds tiles by key alone.
UploadImgTemp addTile() {
    UploadImgTemp tile;
    tile.type = 0;
    tile.randomKey = randomKey();
    return tile;
}

// Keeps one add slot at the end while there is room. With maximum 3, two photos get a slot as
// third tile, while three photos get none because 3 < 3 fails. A second call changes nothing,
// since the last tile is then of type 0. Only the last tile is checked, so the slot has to stay
// last. An empty list gets a slot whatever the maximum is.
void appendAddSlot(std::vector<UploadImgTemp>& tiles, int maximum, bool editable) {
    if (!editable) return;
    if (tiles.empty() || (static_cast<int>(tiles.size()) < maximum && tiles.back().type != 0))
        tiles.push_back(addTile());
}

// An unknown key leaves the list as it is. Removing a photo from a full list does not bring the
// add slot back; that takes another appendAddSlot call.
void removeTile(std::vector<UploadImgTemp>& tiles, const std::string& randomKey) {
    std::erase_if(tiles, [&](const UploadImgTemp& tile) { return tile.randomKey == randomKey; });
}

// Leaves out the add slot, so two photos and a slot count as 2 although the list has three tiles.
int photoCount(const std::vector<UploadImgTemp>& tiles) {
    return static_cast<int>(
        std::count_if(tiles.begin(), tiles.end(), [](const auto& t) { return t.type != 0; }));
}

// Joins the device photos only, whereas photoPaths joins device and server references in tile
// order.
std::string localPaths(const std::vector<UploadImgTemp>& tiles) {
    std::vector<std::string> names;
    for (const auto& tile : tiles)
        if (tile.type == 1 && !tile.localFilePath.empty()) names.push_back(tile.localFilePath);
    return visitPhotoJoined(names);
}

std::string photoPaths(const std::vector<UploadImgTemp>& tiles) {
    std::vector<std::string> references;
    for (const auto& tile : tiles) {
        const std::string reference = visitPhotoTileReference(tile);
        if (!reference.empty()) references.push_back(reference);
    }
    return visitPhotoJoined(references);
}

// A device tile gets a full path only if uploadFolderPhotoName accepts its reference; otherwise
// the source is empty, and previewImages leaves the tile out.
QString tileImageSource(const UploadImgTemp& tile) {
    if (tile.type == 1) {
        const auto name = uploadFolderPhotoName(tile.localFilePath);
        return name ? core_module::UploadFolders::uploadBaseFolder() + QString::fromStdString(*name)
                    : QString();
    }
    if (tile.type == 2) return QString::fromStdString(tile.imageURL);
    return {};
}

// One usable device photo is enough to leave out the server pictures: a device photo and two
// server pictures give a list of one. A tile's index is therefore not its index in this list.
QStringList previewImages(const std::vector<UploadImgTemp>& tiles) {
    QStringList local;
    QStringList network;
    for (const auto& tile : tiles) {
        const QString source = tileImageSource(tile);
        if (source.isEmpty()) continue;
        (tile.type == 1 ? local : network) << source;
    }
    return local.isEmpty() ? network : local;
}

// Writes one line each for the sub-task, the customer, the address and the time. The address line
// disappears when there is no address, but an empty name still leaves a blank line.
QString watermarkText(const ImgWaterInfo& info, const std::optional<LocationDesc>& location,
                      const QDateTime& now) {
    QString text = QString::fromStdString(info.subTaskName) + QLatin1Char('\n') +
                   QString::fromStdString(info.customerName) + QLatin1Char('\n');
    if (location && location->address && !location->address->empty())
        text += QString::fromStdString(*location->address) + QLatin1Char('\n');
    const QString pattern = core_module::withTimeOfDay(config_module::Config::symbol().dateTimeFormat);
    return text + core_module::formatDateOrEmpty(now, pattern);
}

}  // namespace VisitUtils

// Rule type 6 reads the photos from the custom form's answers; other types ignore customForms and
// read the saved img list. Type 3 then adds img2 under the same type, so img "1.jpg,2.jpg" and
// img2 "3.jpg" give three records in that order if each is accepted. Unreadable saved text gives
// an empty list.
std::vector<VisitImgModel> VisitTaskImagePathUtil::getVisitImages(std::string_view customForms,
                                                                  int64_t subTaskId,
                                                                  std::string_view subTaskValue,
                                                                  int64_t ruleType) {
    std::vector<VisitImgModel> records;
    if (ruleType == kVisitPhotoCustomFormRule) {
        visitPhotoAddCustomForm(records, customForms, subTaskValue, subTaskId);
        return records;
    }
    const auto saved = VisitUtils::saveTempFromText(subTaskValue);
    if (!saved) return records;
    visitPhotoAddList(records, saved->img, ruleType, subTaskId);
    if (ruleType == kVisitPhotoSecondListRule) visitPhotoAddList(records, saved->img2, ruleType, subTaskId);
    return records;
}

// Records without a device path, such as those of server pictures, need no upload and are dropped;
// the rest keep their order.
std::vector<core_module::PavuUploadFile> toUploadFiles(const std::vector<VisitImgModel>& images) {
    std::vector<core_module::PavuUploadFile> rows;
    for (const auto& image : images) {
        if (!image.localPath || image.localPath->empty()) continue;
        core_module::PavuUploadFile row;
        row.id = image.id;
        row.path = *image.localPath;
        row.url = image.netWorkPath.value_or("");
        if (image.visitImgType) row.type = static_cast<int>(*image.visitImgType);
        // The sub-task id travels as text in ext, so task 42 becomes "42" and a missing id becomes
        // empty.
        row.ext = image.taskId ? std::to_string(*image.taskId) : std::string();
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace erp_module
