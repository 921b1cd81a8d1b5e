#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>

namespace pavu_test {

// Sets the umask for a scope. With umask 0 a file made with the default mode comes out 0666 and a
// folder 0777, so a private mode seen afterwards was given at creation, not by the umask.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

// The permission bits of what lies at path (links followed); 07777 when there is nothing.
inline mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 07777;
    return status.st_mode & 07777;
}

}  // namespace pavu_test
