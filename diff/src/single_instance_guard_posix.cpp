#include "diff/src/single_instance_guard.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace diff {
namespace {

constexpr const char* kLockFileName = "Global_Diff_Upgrade_Mutex.lock";

// Nobody but this user can add or replace names in it. A link does not count: its
// target may change under us.
bool IsPrivateFolder(const fs::path& folder) {
    struct stat status;
    return folder.is_absolute() && ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::path();
}

// The user's runtime folder, as for the runner's lock, else a folder of our own in the
// home folder. Never a shared folder: another account could take the name first and
// lock this user out of every update.
fs::path LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && IsPrivateFolder(runtime)) return runtime;
    const fs::path home = HomeFolder();
    if (home.empty()) return {};
    const fs::path cache = home / ".cache";
    const fs::path own = cache / "PavuPOS";
    ::mkdir(cache.c_str(), 0700);
    ::mkdir(own.c_str(), 0700);
    return IsPrivateFolder(own) ? own : fs::path();
}

bool IsOwnFile(int fd) {
    struct stat status;
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// A link at the name is never followed. Anything there that is not a file of our own
// (only an account with more rights could have put it in a private folder) is
// replaced, so it cannot block the lock either.
int OpenLockFile(const fs::path& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd >= 0 && IsOwnFile(fd)) return fd;
        if (fd >= 0) {
            ::close(fd);
        } else if (errno != ELOOP && errno != EACCES && errno != EPERM) {
            return -1;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    }
    return -1;
}

}  // namespace

// flock stands in for the session-wide named mutex: the kernel drops it when the
// process dies, so a crash never leaves the tool locked out. The file itself stays;
// removing it would race with a copy that has just opened it.
SingleInstanceGuard::SingleInstanceGuard() {
    const fs::path folder = LockFolder();
    if (folder.empty()) return;
    handle_ = OpenLockFile(folder / kLockFileName);
    if (handle_ < 0) return;
    owned_ = ::flock(handle_, LOCK_EX | LOCK_NB) == 0;
}

SingleInstanceGuard::~SingleInstanceGuard() {
    release();
}

void SingleInstanceGuard::release() {
    if (handle_ < 0) return;
    if (owned_) ::flock(handle_, LOCK_UN);
    ::close(handle_);
    handle_ = -1;
    owned_ = false;
}

}  // namespace diff
