#pragma once

#include "config_module/src/flavor.h"
#include "core_base/src/ui/file_picker/cache/upload_file_store.h"

#include <memory>

namespace data_module {

class UploadFileDatabase;
class UploadFileTable;

// The upload cache of the file picker over its SQLite file; FileSyncManager takes it at init:
//   FileSyncManager::instance().init(data_module::openUploadFileStore(Config::flavor()));
class UploadFileStoreDb : public core_module::UploadFileStore {
public:
    explicit UploadFileStoreDb(std::shared_ptr<UploadFileDatabase> database);
    ~UploadFileStoreDb() override;

    std::vector<core_module::PavuUploadFile> queryPending() override;
    std::int64_t insert(const core_module::PavuUploadFile& file) override;
    std::vector<std::int64_t> insertAll(const std::vector<core_module::PavuUploadFile>& files) override;
    void markDone(std::int64_t id) override;
    void deleteById(std::int64_t id) override;
    void deleteDone() override;
    void close() override;

    const std::shared_ptr<UploadFileDatabase>& database() const { return database_; }

private:
    UploadFileTable& table() const;

    std::shared_ptr<UploadFileDatabase> database_;
};

// Opens the flavor's file ("upload_file.db", "upload_file_uat.db", "upload_file_dev.db").
std::shared_ptr<UploadFileStoreDb> openUploadFileStore(config_module::Flavor flavor);

}  // namespace data_module
