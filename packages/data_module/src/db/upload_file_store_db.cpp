/*
 * Serves the file picker's store interface by passing each call on to UploadFileTable. Every data
 * call goes through table(), which refuses to work once close() has dropped the database.
 * openUploadFileStore is the way to get a store whose database is already open.
 */
#include "data_module/src/db/upload_file_store_db.h"

#include "data_module/src/db/table/upload_file_table.h"
#include "data_module/src/db/upload_file_database.h"
#include "zq_database_kit/src/database/database.h"

#include <stdexcept>

namespace data_module {

using core_module::PavuUploadFile;

UploadFileStoreDb::UploadFileStoreDb(std::shared_ptr<UploadFileDatabase> database)
    : database_(std::move(database)) {}

UploadFileStoreDb::~UploadFileStoreDb() = default;

// Looks the table up on each call instead of keeping a reference, so use after close() ends in a
// logic_error and not in a dangling table.
UploadFileTable& UploadFileStoreDb::table() const {
    if (!database_) throw std::logic_error("the upload cache is closed");
    return *database_->call<UploadFileTable>();
}

std::vector<PavuUploadFile> UploadFileStoreDb::queryPending() {
    return table().queryPending();
}

std::int64_t UploadFileStoreDb::insert(const PavuUploadFile& file) {
    return table().insert(file);
}

std::vector<std::int64_t> UploadFileStoreDb::insertAll(const std::vector<PavuUploadFile>& files) {
    return table().insertAll(files);
}

void UploadFileStoreDb::markDone(std::int64_t id) {
    table().markDone(id);
}

void UploadFileStoreDb::deleteById(std::int64_t id) {
    table().deleteById(id);
}

void UploadFileStoreDb::deleteDone() {
    table().deleteDone();
}

// A second call finds no database and does nothing. The reset drops only this store's share; a
// holder of the pointer from database() keeps the closed object alive.
void UploadFileStoreDb::close() {
    if (database_) database_->close();
    database_.reset();
}

std::shared_ptr<UploadFileStoreDb> openUploadFileStore(config_module::Flavor flavor) {
    auto database = std::make_shared<UploadFileDatabase>(UploadFileDatabase::fileNameFor(flavor));
    // Opened here because the store itself never opens the database it is given.
    database->open();
    return std::make_shared<UploadFileStoreDb>(std::move(database));
}

}  // namespace data_module
