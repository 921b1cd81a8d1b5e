#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Packing a data folder into a stored zip and unpacking the patched one. The packed
// bytes are the base the server computed its patch against: entry order, names and
// header fields must not change.
namespace diff {

struct FileListEntry {
    std::filesystem::path full;
    std::filesystem::path relative;
};
using FileList = std::vector<FileListEntry>;

bool ZipPath(const std::string& sourcePath, const std::string& archivePath);
bool ZipDirectory(const std::string& folder, const std::string& archivePath);
// Appends the regular files below folder, links followed. False when a link leads back
// into a folder on the walked path: the walk stops there, as the folder has no end.
bool ListFilesRecursive(const std::filesystem::path& folder, const std::filesystem::path& root,
                        FileList& list);
// archive: an open zipFile
bool AddFileToZip(void* archive, const std::filesystem::path& file, const std::string& name);

bool UnzipToDirectory(const std::string& archivePath, const std::string& outputFolder);
// The same from the archive's bytes in memory; archivePath names it in the messages.
bool UnzipBytesToDirectory(const std::uint8_t* bytes, std::int64_t size, const std::string& archivePath,
                           const std::string& outputFolder);
// archive: an unzFile positioned on the entry to extract
bool ExtractEntry(void* archive, const std::string& name, const std::filesystem::path& outputFolder);
void CreateDirectoriesIfMissing(const std::filesystem::path& folder);

}  // namespace diff
