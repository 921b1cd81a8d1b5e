#include <windows.h>

#include "engine/engine.h"
#include "runner/engine_host_window.h"
#include "runner/utils.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    // Initially owned; the name alone marks a running copy for this logon.
    HANDLE mutex = ::CreateMutexW(nullptr, TRUE, L"PavuPOS");
    if (::GetLastError() == ERROR_ALREADY_EXISTS) return 0;

    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
        CreateAndAttachConsole();
    } else {
        ::AllocConsole();
        ::ShowWindow(::GetConsoleWindow(), SW_HIDE);
    }

    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const std::string folder = GetDataFolderName();
    engine::EngineProject project;
    project.data_folder = Utf8FromPath(GetExeDirectory() / std::wstring(folder.begin(), folder.end()));
    project.entry_arguments = GetCommandLineArguments();

    int exit_code = 1;
    {
        EngineHostWindow window(project);
        window.SetMinimumSize(1024, 680);
        if (window.Create(L"PavuPOS", Win32Window::Point(10, 10), Win32Window::Size(1280, 720))) {
            window.SetQuitOnDestroy(true);
            MSG message;
            while (::GetMessageW(&message, nullptr, 0, 0)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
            ::CoUninitialize();
            ::ReleaseMutex(mutex);
            ::CloseHandle(mutex);
            exit_code = 0;
        }
    }
    return exit_code;
}
