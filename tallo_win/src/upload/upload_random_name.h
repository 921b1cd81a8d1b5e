#pragma once

#include "core_base/src/base/either.h"
#include "data_module/src/entity/upload_image_entity.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>

namespace tallo_win {

using UploadResult =
    core_module::Either<zq_http_kit::APIError, std::optional<data_module::UploadImageEntity>>;

// The multipart POST to "/file/file/uploadRandomName" (part "file") through the DI's ApiService.
QCoro::Task<UploadResult> uploadRandomName(std::string bytes, std::string fileName);
// The same with the file at a local path, sent under its own name.
QCoro::Task<UploadResult> uploadRandomNameFromPath(std::string filePath);

}  // namespace tallo_win
