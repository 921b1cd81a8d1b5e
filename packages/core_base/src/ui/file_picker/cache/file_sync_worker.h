#pragma once

#include "core_base/src/ui/file_picker/cache/pavu_upload_file.h"

#include <QCoro/QCoroTask>

#include <filesystem>
#include <optional>
#include <string>

namespace core_module {

// Uploads the upload-cache rows of one type; a feature registers it with FileSyncManager.
class FileSyncWorker {
public:
    virtual ~FileSyncWorker() = default;
    virtual int type() const = 0;
    // True when the row is finished (marked done), false when it must stay pending.
    virtual QCoro::Task<bool> upload(PavuUploadFile file) = 0;

    // The file a row path names: an existing path as is, else the path under the upload base
    // folder; nothing when neither names a regular file (the file is gone).
    static std::optional<std::filesystem::path> resolveFile(const std::string& path);
};

}  // namespace core_module
