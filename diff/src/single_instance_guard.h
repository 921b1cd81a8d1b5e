#pragma once

#include <string>

namespace diff {

// Keeps a second copy of the tool from running while one patches. Taken at
// construction, released at destruction; the system also drops it when the
// process dies.
class SingleInstanceGuard {
public:
    SingleInstanceGuard();
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    bool owned() const { return owned_; }
    // Why the lock could not even be tried (empty when another copy holds it).
    const std::string& error() const { return error_; }

private:
    void release();

#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int handle_ = -1;
#endif
    bool owned_ = false;
    std::string error_;
};

}  // namespace diff
