#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// What differs between Windows and POSIX: code pages, the temporary folder and the
// creation of names nobody else can take. Every function throws FatalError on a
// failure the caller cannot report as its own outcome.
namespace diff {

// Narrow texts are in the file-system code page on Windows (UTF-8, ANSI or OEM) and
// plain bytes elsewhere.
std::filesystem::path ToFsPath(const std::string& narrow);
std::string ToNarrow(const std::filesystem::path& path);

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

std::filesystem::path TempFolder();

// What tells one file or folder from another: device and inode here, volume serial
// and file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of what lies at path, links followed; ec holds a failure.
FileIdentity QueryIdentity(const std::filesystem::path& path, std::error_code& ec);

// Creates an empty file "<prefix>-<unique><suffix>" in folder that only this user can
// open, so nobody can plant a link under the name before we write it.
std::filesystem::path CreateUniqueFile(const std::filesystem::path& folder, const std::string& prefix,
                                       const std::string& suffix);

// Gives folder the mode a plain mkdir gives under the current umask; ec holds a failure.
void SetPlainFolderMode(const std::filesystem::path& folder, std::error_code& ec);

// Creates an empty folder "<prefix>-<unique>" inside parent, that only this user can open.
std::filesystem::path CreateUniqueFolder(const std::filesystem::path& parent, const std::string& prefix);

}  // namespace diff
