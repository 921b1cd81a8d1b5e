/*
 * Holds a named Windows mutex for the guard's lifetime: the constructor creates or opens it, and
 * the destructor gives it up through release().
 */
#include "diff/src/single_instance_guard.h"

#include <windows.h>

namespace diff {

// No namespace prefix: the mutex is per log-on session, like the runner's own.
SingleInstanceGuard::SingleInstanceGuard() {
    HANDLE handle = CreateMutexW(nullptr, TRUE, L"Global_Diff_Upgrade_Mutex");
    // Read before any other call can overwrite it: a successful create still reports
    // ERROR_ALREADY_EXISTS here.
    const DWORD error = GetLastError();
    handle_ = handle;
    owned_ = handle != nullptr && error != ERROR_ALREADY_EXISTS;
    if (handle == nullptr)
        error_ = "Cannot create the lock Global_Diff_Upgrade_Mutex: error " + std::to_string(error);
}

SingleInstanceGuard::~SingleInstanceGuard() {
    release();
}

void SingleInstanceGuard::release() {
    if (handle_ == nullptr) return;
    if (owned_) ReleaseMutex(static_cast<HANDLE>(handle_));
    CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
    owned_ = false;
}

}  // namespace diff
