#include "data_module/src/db/upload_file_database.h"

#include "data_module/src/db/table/upload_file_table.h"

namespace data_module {

UploadFileDatabase::UploadFileDatabase(std::string fileName) : dbName_(std::move(fileName)) {}

UploadFileDatabase::~UploadFileDatabase() = default;

std::string UploadFileDatabase::fileNameFor(config_module::Flavor flavor) {
    switch (flavor) {
        case config_module::Flavor::prod:
            return "upload_file.db";
        case config_module::Flavor::uat:
            return "upload_file_uat.db";
        case config_module::Flavor::dev:
            break;
    }
    return "upload_file_dev.db";
}

std::vector<std::shared_ptr<zq_database_kit::DbTable>> UploadFileDatabase::tables() const {
    return {uploadFileTable_};
}

void UploadFileDatabase::initTables() {
    uploadFileTable_ = std::make_shared<UploadFileTable>();
    registerTables();
}

}  // namespace data_module
