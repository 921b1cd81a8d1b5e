#pragma once

#include "core_base/src/ui/file_picker/cache/pavu_upload_file.h"

#include <cstdint>
#include <vector>

namespace core_module {

// The rows of the upload cache. The SQLite file behind it belongs to the data module
// (data_module::UploadFileStoreDb); FileSyncManager registers the open store in DI, where the
// file picker finds it. Failures of the database are thrown.
class UploadFileStore {
public:
    virtual ~UploadFileStore() = default;

    // Rows whose done_flag is NULL, by id.
    virtual std::vector<PavuUploadFile> queryPending() = 0;
    // The new row's id (path, type and ext are written).
    virtual std::int64_t insert(const PavuUploadFile& file) = 0;
    // All rows in one transaction: every new id, or nothing stored and an exception.
    virtual std::vector<std::int64_t> insertAll(const std::vector<PavuUploadFile>& files) = 0;
    virtual void markDone(std::int64_t id) = 0;
    virtual void deleteById(std::int64_t id) = 0;
    virtual void deleteDone() = 0;
    virtual void close() = 0;
};

}  // namespace core_module
