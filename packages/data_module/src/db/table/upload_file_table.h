#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core_base/src/ui/file_picker/cache/pavu_upload_file.h"
#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// Picked files waiting for their upload; done_flag is 1 once uploaded. Failures of the database
// are thrown (DbException).
class UploadFileTable : public zq_database_kit::NamedTable<UploadFileTable> {
public:
    static constexpr std::string_view kName = "upload_file";
    static const std::string_view kCreateSql;

    // Rows whose done_flag IS NULL, by id.
    std::vector<core_module::PavuUploadFile> queryPending() const;
    // path, type and ext; the new row id.
    std::int64_t insert(const core_module::PavuUploadFile& file) const;
    // One transaction: every new id, or nothing stored and the exception. Logs the rows.
    std::vector<std::int64_t> insertAll(const std::vector<core_module::PavuUploadFile>& files) const;
    void markDone(std::int64_t id) const;
    void deleteById(std::int64_t id) const;
    void deleteDone() const;
};

}  // namespace data_module
