#pragma once

#include <memory>
#include <string>

#include "config_module/src/flavor.h"
#include "zq_database_kit/src/database/fx_db.h"

namespace data_module {

// The upload cache: picked files waiting for their upload, kept across restarts.
class UploadFileDatabase : public zq_database_kit::FxDb {
public:
    explicit UploadFileDatabase(std::string fileName);
    ~UploadFileDatabase() override;

    // "upload_file.db", "upload_file_uat.db" or "upload_file_dev.db".
    static std::string fileNameFor(config_module::Flavor flavor);
    std::string dbName() const override { return dbName_; }

protected:
    std::vector<std::shared_ptr<zq_database_kit::DbTable>> makeTables() override;

private:
    std::string dbName_;
};

}  // namespace data_module
