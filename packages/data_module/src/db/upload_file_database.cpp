/*
 * Defines the upload cache database by two things its base class asks for: a file name, which
 * fileNameFor derives from the flavor, and a single table, UploadFileTable.
 */
#include "data_module/src/db/upload_file_database.h"

#include "data_module/src/db/table/upload_file_table.h"

namespace data_module {

UploadFileDatabase::UploadFileDatabase(std::string fileName) : dbName_(std::move(fileName)) {}

UploadFileDatabase::~UploadFileDatabase() = default;

std::string UploadFileDatabase::fileNameFor(config_module::Flavor flavor) {
    return config_module::flavorDatabaseFileName("upload_file", flavor);
}

std::vector<std::shared_ptr<zq_database_kit::DbTable>> UploadFileDatabase::makeTables() {
    return {std::make_shared<UploadFileTable>()};
}

}  // namespace data_module
