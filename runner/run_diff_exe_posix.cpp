#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "runner/diff_channel.h"

extern char** environ;

bool RunDiffExe(const NativeText& program, const NativeText& old_folder, const NativeText& patch_file,
                const NativeText& new_folder, const NativeText& new_md5, uint32_t* exit_code) {
    std::string arguments[] = {program, old_folder, patch_file, new_folder, new_md5};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(),
                    arguments[3].data(), arguments[4].data(), nullptr};
    pid_t pid = 0;
    // The runner's descriptors are close-on-exec, so the tool does not inherit the instance lock.
    const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        *exit_code = static_cast<uint32_t>(error);
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            *exit_code = static_cast<uint32_t>(errno);
            return false;
        }
    }
    *exit_code = WIFEXITED(status) ? static_cast<uint32_t>(WEXITSTATUS(status))
                                   : static_cast<uint32_t>(128 + WTERMSIG(status));
    return true;
}
