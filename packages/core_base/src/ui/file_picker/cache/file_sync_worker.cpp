/*
 * Finds the file behind a stored row path, trying the path itself before the upload base folder.
 */
#include "core_base/src/ui/file_picker/cache/file_sync_worker.h"

#include "core_base/src/ui/file_picker/cache/upload_folders.h"

#include <system_error>

namespace core_module {

std::optional<std::filesystem::path> FileSyncWorker::resolveFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path direct = std::filesystem::u8path(path);
    // The error_code overload returns false instead of throwing when the path can't be examined.
    if (std::filesystem::is_regular_file(direct, ec)) return direct;
    const std::filesystem::path base = UploadFolders::uploadBaseFolder().toStdU16String();
    // relative_path drops the root, so "/a/b.jpg" is looked up as "a/b.jpg" under the base.
    // Joining an absolute path directly would replace the base.
    const std::filesystem::path underBase = base / direct.relative_path();
    if (std::filesystem::is_regular_file(underBase, ec)) return underBase;
    return std::nullopt;
}

}  // namespace core_module
