#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include <QApplication>
#include <cstdlib>

#include "core_base/src/helper/memory_reuse.h"
#include "diff/src/private_lock_file.h"
#include "engine/engine.h"
#include "runner/engine_host_window.h"
#include "runner/utils.h"

namespace {

// The single-instance guard: an exclusive lock on a file in a folder only this user
// can change (a name in a shared folder could be taken first by another account).
// The system drops the lock when the process ends, however it ends. The descriptor
// stays open (and close-on-exec) for the life of the process.
bool TakeInstanceLock() {
    const int fd = diff::OpenPrivateLockFile("PavuPOS.lock").fd;
    if (fd < 0) return true;  // no place for a lock: run unguarded rather than not at all
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    const bool heldByAnother = errno == EWOULDBLOCK;
    close(fd);
    return !heldByAnother;
}

}  // namespace

int main(int argc, char** argv) {
    core_module::keepFreedMemoryForReuse();
    SetCommandLineArguments(argc, argv);
    if (!TakeInstanceLock()) return 0;

    QApplication app(argc, argv);
    CreateAndAttachConsole();

    const std::string folder = GetDataFolderName();
    engine::EngineProject project;
    project.data_folder = Utf8FromPath(GetExeDirectory() / folder);
    project.entry_arguments = GetCommandLineArguments();

    int exit_code = 1;
    {
        EngineHostWindow window(project);
        window.SetMinimumSize(1024, 680);
        if (window.Create("PavuPOS", Win32Window::Point(10, 10), Win32Window::Size(1280, 720))) {
            window.SetQuitOnDestroy(true);
            exit_code = app.exec();
        }
    }
    return exit_code;
}
