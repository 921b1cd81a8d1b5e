#include "diff/src/single_instance_guard.h"

#include "diff/src/private_lock_file.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace diff {
namespace {

constexpr const char* kLockFileName = "Global_Diff_Upgrade_Mutex.lock";

}  // namespace

// flock stands in for the session-wide named mutex: the kernel drops it when the
// process dies, so a crash never leaves the tool locked out. The file itself stays;
// removing it would race with a copy that has just opened it.
SingleInstanceGuard::SingleInstanceGuard() {
    const PrivateLockFile lock = OpenPrivateLockFile(kLockFileName);
    handle_ = lock.fd;
    if (handle_ < 0) {
        error_ = lock.error;
        return;
    }
    owned_ = ::flock(handle_, LOCK_EX | LOCK_NB) == 0;
    if (!owned_ && errno != EWOULDBLOCK) error_ = "Cannot lock " + lock.path + ": " + std::strerror(errno);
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
