#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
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
enum class InstanceLock { taken, heldByAnother, notTaken };

// Makes `folder` and the folders a link on its way points at when they are missing yet (a fresh
// home whose data is reached through a link), each 0700: the lock's folder is there before the
// lock is asked.
void MakeFolderThroughLinks(const std::filesystem::path& folder, int depth = 0) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path made;
    for (const auto& part : folder) {
        made /= part;
        if (depth < 8 && fs::is_symlink(fs::symlink_status(made, error)) && !fs::exists(made, error)) {
            const fs::path target = fs::read_symlink(made, error);
            if (!error)
                MakeFolderThroughLinks(target.is_absolute() ? target : made.parent_path() / target,
                                       depth + 1);
        }
    }
    // each folder missing on the way is the user's alone from its making, as the data in it is
    made.clear();
    for (const auto& part : folder) {
        made /= part;
        if (!fs::exists(made, error)) ::mkdir(made.c_str(), 0700);
    }
}

// Why no lock could be taken is told on stderr; the caller then opens no database.
InstanceLock TakeInstanceLock(const std::string& dataFolder) {
    MakeFolderThroughLinks(dataFolder);
    const diff::PrivateLockFile lock = diff::OpenLockFileInFolder(dataFolder, "PavuPOS.lock");
    if (lock.fd < 0) {
        std::cerr << lock.error << std::endl;
        return InstanceLock::notTaken;
    }
    if (flock(lock.fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock::taken;
    const bool heldByAnother = errno == EWOULDBLOCK;
    if (!heldByAnother) std::cerr << "Cannot lock " << lock.path << ": " << std::strerror(errno) << std::endl;
    close(lock.fd);
    return heldByAnother ? InstanceLock::heldByAnother : InstanceLock::notTaken;
}

}  // namespace

int main(int argc, char** argv) {
    core_module::keepFreedMemoryForReuse();
    SetCommandLineArguments(argc, argv);

    QApplication app(argc, argv);
    // the folder the app keeps its databases, records and settings in
    const std::string dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    const InstanceLock lock = TakeInstanceLock(dataFolder);
    if (lock == InstanceLock::heldByAnother) {
        std::cerr << "PavuPOS is already running with " << dataFolder << std::endl;
        ShowAlreadyRunningNotice();
        return 0;
    }
    if (lock == InstanceLock::notTaken) {
        // unguarded, a second program could sell the same stored cart: none of the data is opened
        std::cerr << "PavuPOS does not start: it cannot lock its data folder " << dataFolder << std::endl;
        ShowCannotLockNotice(QString::fromStdString(dataFolder));
        return 1;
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
