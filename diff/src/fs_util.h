#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace diff {

// The status of what lies at path, links followed. A missing file or folder is
// file_type::not_found with no error; ec holds any other failure.
std::filesystem::file_status QueryStatus(const std::filesystem::path& path, std::error_code& ec);

// True when a file, folder or other object lies at path. A name the file system
// rejects counts as missing; any other failure throws FatalError.
bool PathExists(const std::filesystem::path& path);

// The path in double quotes, with '"' and '\' escaped by a backslash.
std::string QuotedPath(const std::filesystem::path& path);

// The order in which an NTFS folder lists its entries: names compared unit by unit
// after mapping to upper case, so packing gives the same archive on every machine.
// Names equal under that mapping (possible only off Windows) fall back to their bytes.
bool NameOrderLess(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace diff
