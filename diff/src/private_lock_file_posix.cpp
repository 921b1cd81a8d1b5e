#include "diff/src/private_lock_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace diff {
namespace {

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

// The folder for the lock, or why there is none.
struct LockFolderChoice {
    fs::path folder;
    std::string why;
};

LockFolderChoice LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && IsPrivateFolder(runtime)) return {runtime, {}};
    const fs::path home = HomeFolder();
    if (home.empty()) return {{}, "no home folder"};
    const fs::path cache = home / ".cache";
    const fs::path own = cache / "PavuPOS";
    ::mkdir(cache.c_str(), 0700);
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST)
        return {{}, "cannot create " + own.string() + ": " + std::strerror(errno)};
    if (IsPrivateFolder(own)) return {own, {}};
    return {{}, own.string() + " is no folder that only this user can change"};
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
    errno = EEXIST;  // replaced twice, and twice something was put back: not ours to use
    return -1;
}

// Missing folders are made for this user alone; an existing one of ours loses the group's and
// others' rights, as the program does to its data folder anyway.
std::string MakeOwnFolder(const fs::path& folder) {
    fs::path made;
    for (const auto& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create " + made.string() + ": " + std::strerror(errno);
    }
    struct stat status;
    if (::stat(folder.c_str(), &status) != 0)
        return "cannot read " + folder.string() + ": " + std::strerror(errno);
    if (S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 0077) != 0)
        ::chmod(folder.c_str(), status.st_mode & 07700);
    return {};
}

PrivateLockFile OpenIn(const fs::path& folder, const char* name) {
    PrivateLockFile lock;
    lock.path = (folder / name).string();
    lock.fd = OpenLockFile(folder / name);
    if (lock.fd < 0) lock.error = "Cannot open the lock file " + lock.path + ": " + std::strerror(errno);
    return lock;
}

}  // namespace

PrivateLockFile OpenLockFileInFolder(const fs::path& folder, const char* name) {
    PrivateLockFile lock;
    lock.path = (folder / name).string();
    if (!folder.is_absolute()) {
        lock.error = "Cannot open the lock file " + lock.path + ": the folder is no absolute path";
        return lock;
    }
    if (const std::string why = MakeOwnFolder(folder); !why.empty()) {
        lock.error = "Cannot open the lock file " + lock.path + ": " + why;
        return lock;
    }
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    if (error || !IsPrivateFolder(real)) {
        lock.error = "Cannot open the lock file " + lock.path + ": " + (error ? folder : real).string() +
                     " is no folder that only this user can change";
        return lock;
    }
    return OpenIn(real, name);
}

PrivateLockFile OpenPrivateLockFile(const char* name) {
    PrivateLockFile lock;
    const LockFolderChoice choice = LockFolder();
    if (choice.folder.empty()) {
        lock.error = "Cannot open the lock file " + std::string(name) + ": " + choice.why;
        return lock;
    }
    return OpenIn(choice.folder, name);
}

}  // namespace diff
