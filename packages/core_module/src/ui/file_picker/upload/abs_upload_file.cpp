/*
 * Implements the placeholder uploader, whose exception reaches the caller when the returned task
 * is awaited.
 */
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"

#include "core_module/src/ui/file_picker/entity/pavu_file.h"

namespace core_module {

QCoro::Task<std::optional<QString>> DefUploadFile::upload(QString, QByteArray) {
    throw UnimplementedError(kMessage);
    co_return std::nullopt;
}

}  // namespace core_module
