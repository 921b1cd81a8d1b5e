#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace zq_storage_kit {

// The store's folders and files hold tokens, sales and members: only the account running the
// program may read them. Every function gives the mode when it creates (never a later chmod, which
// would leave a moment in which another account can open the file), whatever the umask, and
// narrows what an older version left with wider modes. On Windows the folders lie in the user's
// own profile and the functions only create and write.
inline constexpr std::filesystem::perms kPrivateFolderPerms = std::filesystem::perms::owner_all;  // 0700
inline constexpr std::filesystem::perms kPrivateFilePerms =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;  // 0600

// Creates the folder and its missing parents 0700 and takes the group's and others' rights from
// the folder itself.
std::error_code makePrivateFolder(const std::filesystem::path& folder);

// Creates an empty file 0600 when there is none, or takes the group's and others' rights from the
// existing one (a read-only file stays read-only).
std::error_code makePrivateFile(const std::filesystem::path& file);

// Takes the group's and others' rights from a file when it exists; no file is no failure.
std::error_code narrowPrivateFile(const std::filesystem::path& file);

// Writes the bytes to a new 0600 file beside `file`, flushes it and renames it over `file`, so a
// crash keeps the old content whole. The folder is made with makePrivateFolder.
std::error_code writePrivateFile(const std::filesystem::path& file, std::string_view bytes);

// Removes the temporary files a writePrivateFile of `file` cut short by a kill left beside it
// ("<name>.XXXXXX", six letters or digits); `file` itself and every other name stay. For the start
// of the file's only writer. Answers how many were removed.
int removePrivateWriteLeftovers(const std::filesystem::path& file);

}  // namespace zq_storage_kit
