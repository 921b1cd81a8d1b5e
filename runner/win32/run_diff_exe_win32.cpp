#include <windows.h>

#include <vector>

#include "runner/command_line.h"
#include "runner/diff_channel.h"

bool RunDiffExe(const NativeText& program, const NativeText& old_folder, const NativeText& patch_file,
                const NativeText& new_folder, const NativeText& new_md5, uint32_t* exit_code) {
    // Each argument quoted by the system's splitting rules, so no text can add or change an argument.
    std::wstring command = QuoteArgument(program);
    for (const auto* argument : {&old_folder, &patch_file, &new_folder, &new_md5}) {
        command += L' ';
        command += QuoteArgument(*argument);
    }
    std::vector<wchar_t> buffer(command.begin(), command.end());
    buffer.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &process)) {
        *exit_code = ::GetLastError();
        return false;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    *exit_code = code;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}
