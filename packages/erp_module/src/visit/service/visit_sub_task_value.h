#pragma once

// What a sub-task screen starts from: the sub-task's saved value and the photos in it.

#include "erp_module/src/entity/jde_visit_sub_task_vo.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/entity/upload_img_temp.h"

#include <optional>
#include <vector>

namespace erp_module::VisitUtils {

// The saved value of the sub-task; none when empty. A value that is no JSON object counts as none
// and is logged.
std::optional<SubTaskSaveTemp> savedSubTaskValue(const JdeVisitSubTaskVO& subTask);
// The tiles of the saved "img", in order. A device reference that is no plain name of the upload
// folder is logged and left out.
std::vector<UploadImgTemp> savedPhotoTiles(const std::optional<SubTaskSaveTemp>& saved, int64_t subTaskId);

}  // namespace erp_module::VisitUtils
