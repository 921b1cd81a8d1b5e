#include "diff/src/single_instance_guard.h"

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "diff/src/fatal_error.h"
#include "diff/src/platform.h"

namespace diff {

// A lock file per user in the temporary folder stands in for the session-wide named
// mutex: flock is dropped by the kernel when the process dies, so a crash never
// leaves the tool locked out. The file itself stays; removing it would race with a
// copy that has just opened it.
SingleInstanceGuard::SingleInstanceGuard() {
    std::string path;
    try {
        path = (TempFolder() / ("Global_Diff_Upgrade_Mutex-" + std::to_string(::getuid()) + ".lock")).string();
    } catch (const FatalError&) {
        return;
    }
    handle_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle_ < 0) return;
    owned_ = ::flock(handle_, LOCK_EX | LOCK_NB) == 0;
}

SingleInstanceGuard::~SingleInstanceGuard() { release(); }

void SingleInstanceGuard::release() {
    if (handle_ < 0) return;
    if (owned_) ::flock(handle_, LOCK_UN);
    ::close(handle_);
    handle_ = -1;
    owned_ = false;
}

}  // namespace diff
