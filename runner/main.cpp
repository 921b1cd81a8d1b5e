#include <fcntl.h>
#include <cerrno>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "engine/engine.h"
#include "runner/engine_host_window.h"
#include "runner/utils.h"

namespace {

// The single-instance guard: an exclusive lock on a file in the user's runtime
// folder. The system drops the lock when the process ends, however it ends.
// The descriptor stays open (and close-on-exec) for the life of the process.
bool TakeInstanceLock() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path path;
    if (runtime && *runtime) {
        path = std::filesystem::path(runtime) / "PavuPOS.lock";
    } else {
        std::error_code ec;
        path = std::filesystem::temp_directory_path(ec) / ("PavuPOS-" + std::to_string(getuid()) + ".lock");
    }
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // no place for a lock: run unguarded rather than not at all
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    close(fd);
    return errno != EWOULDBLOCK;
}

}  // namespace

int main(int argc, char** argv) {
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
