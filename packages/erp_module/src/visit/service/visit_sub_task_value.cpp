/*
 * Reads what an earlier save left in a sub-task: savedSubTaskValue parses the text, and
 * savedPhotoTiles turns the parsed value into tiles. Data that can't be used is logged and
 * dropped, so callers get less content rather than an error.
 */
#include "erp_module/src/visit/service/visit_sub_task_value.h"

#include "core_base/src/base/app_log.h"
#include "erp_module/src/visit/service/visit_photo_utils.h"
#include "erp_module/src/visit/vo/visit_photo_paths.h"

#include <QString>

namespace erp_module::VisitUtils {

std::optional<SubTaskSaveTemp> savedSubTaskValue(const JdeVisitSubTaskVO& subTask) {
    const std::string text = subTask.subTaskValue.value_or("");
    // Returning before the parse keeps a sub-task that was never filled in from logging a warning.
    if (text.empty()) return std::nullopt;
    auto saved = saveTempFromText(text);
    if (!saved)
        core_module::app_log::warn(QStringLiteral("saved value of sub-task %1 is no JSON object, ignored: %2")
                                       .arg(subTask.id.value_or(0))
                                       .arg(QString::fromStdString(text)));
    return saved;
}

std::vector<UploadImgTemp> savedPhotoTiles(const std::optional<SubTaskSaveTemp>& saved, int64_t subTaskId) {
    std::vector<UploadImgTemp> tiles;
    for (auto& tile : imagesFromSaveTemp(saved)) {
        // Only tiles of type 1 are tested by name; tiles of other types pass unchanged.
        if (tile.type == 1 && !uploadFolderPhotoName(tile.localFilePath)) {
            core_module::app_log::warn(
                QStringLiteral("saved photo of sub-task %1 is no upload-folder name, not shown: %2")
                    .arg(subTaskId)
                    .arg(QString::fromStdString(tile.localFilePath)));
            continue;
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

}  // namespace erp_module::VisitUtils
