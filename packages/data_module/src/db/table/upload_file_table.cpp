/*
 * Stores picked files as rows that move from pending to done. An insert leaves `done_flag` NULL,
 * queryPending returns those rows, markDone sets the flag to 1 and deleteDone clears out the
 * flagged ones. Both insert paths share insertValues, and rows are read back through uploadFileOf.
 */
#include "data_module/src/db/table/upload_file_table.h"

#include "core_base/src/base/app_log.h"
#include "zq_database_kit/src/database/database.h"

namespace data_module {

using core_module::PavuUploadFile;
using zq_database_kit::DbRow;

const std::string_view UploadFileTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `upload_file` (\n"
    "  `id` INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  `path` varchar(255) NOT NULL,\n"
    "  `url` varchar(255),\n"
    "  `type` INTEGER,\n"
    "  `ext` TEXT,\n"
    "  `done_flag` INTEGER,\n"
    "  `created_at` TEXT DEFAULT CURRENT_TIMESTAMP,\n"
    "  `updated_at` TEXT DEFAULT CURRENT_TIMESTAMP\n"
    ")";

namespace {

// Leaves out `done_flag` and `url`, which therefore start as NULL; the NULL flag is what makes a
// new row pending. The id and both times come from the schema.
DbRow insertValues(const PavuUploadFile& file) {
    DbRow values;
    values.set("path", file.path);
    values.set("type", file.type);
    values.set("ext", file.ext);
    return values;
}

PavuUploadFile uploadFileOf(const DbRow& row) {
    PavuUploadFile file;
    file.id = row.value("id").toInt();
    file.path = row.value("path").toText().value_or("");
    file.url = row.value("url").toText();
    // A NULL column leaves the field as the entity initialises it, so unset and 0 stay distinct in
    // the row's reading.
    if (auto type = row.value("type").toInt()) file.type = static_cast<int>(*type);
    file.ext = row.value("ext").toText();
    if (auto done = row.value("done_flag").toInt()) file.doneFlag = static_cast<int>(*done);
    file.createdAt = row.value("created_at").toText();
    file.updatedAt = row.value("updated_at").toText();
    return file;
}

}  // namespace

std::vector<PavuUploadFile> UploadFileTable::queryPending() const {
    std::vector<PavuUploadFile> files;
    for (const auto& row :
         database().rawQuery("SELECT * FROM upload_file WHERE done_flag IS NULL ORDER BY id"))
        files.push_back(uploadFileOf(row));
    return files;
}

std::int64_t UploadFileTable::insert(const PavuUploadFile& file) const {
    return database().insert(kName, insertValues(file));
}

// Queues all rows in one batch and collects the log text in the same loop.
std::vector<std::int64_t> UploadFileTable::insertAll(const std::vector<PavuUploadFile>& files) const {
    QString line = QStringLiteral("insert pendding upload files(%1)").arg(files.size());
    auto batch = database().batch();
    for (const auto& file : files) {
        batch.insert(std::string(kName), insertValues(file));
        line += QStringLiteral("\npath:%1, type: %2, ext: %3")
                    .arg(QString::fromStdString(file.path))
                    .arg(file.type ? QString::number(*file.type) : QStringLiteral("null"))
                    .arg(file.ext ? QString::fromStdString(*file.ext) : QStringLiteral("null"));
    }
    // Logged before the commit, so the entry shows what was attempted even when the commit throws.
    core_module::app_log::debug(line);
    return batch.commit();
}

// An id that matches no row changes nothing and raises no error here.
void UploadFileTable::markDone(std::int64_t id) const {
    database().rawUpdate("UPDATE upload_file SET done_flag = 1 WHERE id = ?", {id});
}

void UploadFileTable::deleteById(std::int64_t id) const {
    database().rawDelete("DELETE FROM upload_file WHERE id = ?", {id});
}

// Pending rows survive: their flag is NULL, and NULL = 1 is not true in SQL.
void UploadFileTable::deleteDone() const {
    database().rawDelete("DELETE FROM upload_file WHERE done_flag = ?", {1});
}

}  // namespace data_module
