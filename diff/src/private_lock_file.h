#pragma once

#include <filesystem>
#include <string>

namespace diff {

// The open lock file, or why there is none.
struct PrivateLockFile {
    int fd = -1;        // close-on-exec; -1 when it could not be opened
    std::string error;  // what failed, with the system's reason, when fd is -1
    std::string path;   // where the lock is (or was looked for)
};

// Opens (creating it) the lock file `name` in a folder that only this user can change:
// the runtime folder when it is private, else ~/.cache/PavuPOS. Never a shared folder,
// where another account could take the name first.
PrivateLockFile OpenPrivateLockFile(const char* name);

// Opens (creating it) the lock file `name` in `folder`, by its real path, so that every name of the
// folder finds the same lock. The folder is made when missing and narrowed to this user when it
// is ours; one that others can change, or that is not ours, gives no lock.
PrivateLockFile OpenLockFileInFolder(const std::filesystem::path& folder, const char* name);

}  // namespace diff
