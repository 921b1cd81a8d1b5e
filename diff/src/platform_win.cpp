#include "diff/src/platform.h"

#include <windows.h>

#include <locale.h>
#include <stdio.h>
#include <random>

#include "diff/src/fatal_error.h"

namespace fs = std::filesystem;

namespace diff {
namespace {

// The code page that the C runtime's narrow file functions would use: UTF-8 when
// the current locale is a UTF-8 one, else ANSI or, after SetFileApisToOEM, OEM.
UINT FileSystemCodePage() {
    if (___lc_codepage_func() == CP_UTF8) return CP_UTF8;
    return AreFileApisANSI() ? CP_ACP : CP_OEMCP;
}

std::string LastErrorMessage() {
    const DWORD error = GetLastError();
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

std::wstring UniqueSuffix() {
    static std::mt19937_64 random{std::random_device{}() ^
                                  (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^
                                  GetTickCount64()};
    static const wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
    std::wstring suffix;
    for (int i = 0; i < 10; ++i) suffix += kDigits[random() % 36];
    return suffix;
}

}  // namespace

fs::path ToFsPath(const std::string& narrow) {
    if (narrow.empty()) return fs::path();
    const UINT codePage = FileSystemCodePage();
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, narrow.data(),
                                           static_cast<int>(narrow.size()), nullptr, 0);
    if (length <= 0) throw FatalError("Cannot convert path to the file-system code page: " + narrow);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, narrow.data(), static_cast<int>(narrow.size()),
                        wide.data(), length);
    return fs::path(wide);
}

std::string ToNarrow(const fs::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) return std::string();
    const UINT codePage = FileSystemCodePage();
    const DWORD flags = codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultOut = codePage == CP_UTF8 ? nullptr : &usedDefault;
    const int length = WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, usedDefaultOut);
    if (length <= 0 || usedDefault) {
        throw FatalError("A file name cannot be held in the file-system code page");
    }
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), narrow.data(), length,
                        nullptr, nullptr);
    return narrow;
}

std::FILE* OpenFile(const fs::path& path, const char* mode) {
    std::wstring wideMode;
    for (const char* c = mode; *c; ++c) wideMode += static_cast<wchar_t>(*c);
    return _wfopen(path.c_str(), wideMode.c_str());
}

fs::path TempFolder() {
    using GetTempPath2 = DWORD(WINAPI*)(DWORD, LPWSTR);
    auto getTempPath2 = reinterpret_cast<GetTempPath2>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTempPath2W")));
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length =
        getTempPath2 ? getTempPath2(MAX_PATH + 1, buffer) : GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH)
        throw FatalError("Cannot find the temporary folder: " + LastErrorMessage());
    return fs::path(std::wstring(buffer, length));
}

FileIdentity QueryIdentity(const fs::path& path, std::error_code& ec) {
    // Backup semantics open folders too; without FILE_FLAG_OPEN_REPARSE_POINT links are followed.
    HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info);
    const DWORD error = GetLastError();
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!ok) {
        ec.assign(static_cast<int>(error), std::system_category());
        return {};
    }
    ec.clear();
    return {info.dwVolumeSerialNumber,
            (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

fs::path CreateUniqueFile(const fs::path& folder, const std::string& prefix, const std::string& suffix) {
    const std::wstring widePrefix = ToFsPath(prefix).native();
    const std::wstring wideSuffix = ToFsPath(suffix).native();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = folder / (widePrefix + L"-" + UniqueSuffix() + wideSuffix);
        HANDLE file = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return candidate;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    throw FatalError("Cannot create temporary file in " + ToNarrow(folder) + ": " + LastErrorMessage());
}

// The folder was made with the parent's inherited security, as any other would be.
void SetPlainFolderMode(const fs::path&, std::error_code& ec) {
    ec.clear();
}

fs::path CreateUniqueFolder(const fs::path& parent, const std::string& prefix) {
    const std::wstring widePrefix = ToFsPath(prefix).native();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = parent / (widePrefix + L"-" + UniqueSuffix());
        if (CreateDirectoryW(candidate.c_str(), nullptr)) return candidate;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    throw FatalError("Cannot create folder in " + ToNarrow(parent) + ": " + LastErrorMessage());
}

}  // namespace diff
