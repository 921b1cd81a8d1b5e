#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <iostream>

#include "core_base/src/helper/memory_reuse.h"
#include "diff/src/private_lock_file.h"
#include "engine/engine.h"
#include "runner/already_running_notice.h"
#include "runner/engine_host_window.h"
#include "runner/utils.h"

namespace {

// The single-instance guard: an exclusive lock on a file in the folder the program keeps its
// databases in, so that two programs never share them, whatever runtime folder each was started
// with. The system drops the lock when the process ends, however it ends. The descriptor stays
// open (and close-on-exec, so the patch tool never holds it) for the life of the process.
enum class InstanceLock { taken, heldByAnother, unguarded };

InstanceLock TakeInstanceLock(const std::string& dataFolder) {
    const diff::PrivateLockFile lock = diff::OpenLockFileInFolder(dataFolder, "PavuPOS.lock");
    if (lock.fd < 0) {
        // no place for a lock: run unguarded rather than not at all
        std::cerr << lock.error << std::endl;
        return InstanceLock::unguarded;
    }
    if (flock(lock.fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock::taken;
    const bool heldByAnother = errno == EWOULDBLOCK;
    close(lock.fd);
    if (!heldByAnother) std::cerr << "Cannot lock " << lock.path << std::endl;
    return heldByAnother ? InstanceLock::heldByAnother : InstanceLock::unguarded;
}

}  // namespace

int main(int argc, char** argv) {
    core_module::keepFreedMemoryForReuse();
    SetCommandLineArguments(argc, argv);

    QApplication app(argc, argv);
    // the folder the app keeps its databases, records and settings in
    const std::string dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    if (TakeInstanceLock(dataFolder) == InstanceLock::heldByAnother) {
        std::cerr << "PavuPOS is already running with " << dataFolder << std::endl;
        ShowAlreadyRunningNotice();
        return 0;
    }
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
