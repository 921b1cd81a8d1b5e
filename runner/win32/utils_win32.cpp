#include <shellapi.h>
#include <windows.h>

#include <io.h>
#include <cstdio>
#include <iostream>

#include "runner/utils.h"

namespace {
constexpr DWORD kPathBufferSize = 260;
}

const char* const kProductVersion = PAVU_PRODUCT_VERSION;

std::string Utf8FromUtf16(const wchar_t* utf16) {
    if (!utf16) return std::string();
    const int length =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, nullptr, 0, nullptr, nullptr) - 1;
    if (length <= 0) return std::string();
    std::string utf8(static_cast<size_t>(length), '\0');
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, utf8.data(), length, nullptr,
                              nullptr) == 0)
        return std::string();
    return utf8;
}

std::wstring Utf16FromUtf8(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring utf16(static_cast<size_t>(length), L'\0');
    if (::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, utf16.data(), length) == 0)
        return std::wstring();
    return utf16;
}

NativeText NativeTextFromUtf8(const std::string& utf8) {
    return Utf16FromUtf8(utf8);
}

std::filesystem::path GetExeDirectory() {
    wchar_t buffer[kPathBufferSize] = {};
    ::GetModuleFileNameW(nullptr, buffer, kPathBufferSize);
    std::wstring path(buffer);
    const auto last = path.find_last_of(L"\\/");
    if (last == std::wstring::npos) return std::filesystem::path(path);
    const auto keep = path.find_last_not_of(L"\\/", last);
    // A root keeps its separator: C:\PavuPOS.exe is in C:\ .
    if (keep == std::wstring::npos || path[keep] == L':')
        return std::filesystem::path(path.substr(0, last + 1));
    return std::filesystem::path(path.substr(0, keep + 1));
}

int32_t GetBuildNumber() {
    wchar_t program[kPathBufferSize] = {};
    ::GetModuleFileNameW(nullptr, program, kPathBufferSize);
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(program, &handle);
    if (size == 0) return 0;
    std::vector<BYTE> data(size, 0);
    if (!::GetFileVersionInfoW(program, 0, size, data.data())) return 0;

    struct Translation {
        WORD language;
        WORD code_page;
    };
    Translation* translation = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                          &length) ||
        length < sizeof(Translation))
        return 0;
    wchar_t key[64] = {};
    swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\ProductVersion", translation->language,
             translation->code_page);
    wchar_t* version = nullptr;
    if (!::VerQueryValueW(data.data(), key, reinterpret_cast<void**>(&version), &length) || !version)
        return 0;
    return ParseBuildNumber(Utf8FromUtf16(version));
}

std::vector<std::string> GetCommandLineArguments() {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv) return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8FromUtf16(argv[i]));
    ::LocalFree(argv);
    return arguments;
}

void CreateAndAttachConsole() {
    if (!::AllocConsole()) return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout)) _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr)) _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}
