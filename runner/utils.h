#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "runner/win32_types.h"

namespace engine {
class EncodableValue;
}

// The program's own version text, "<version>+<build number>".
extern const char* const kProductVersion;

// The folder that holds the running program.
std::filesystem::path GetExeDirectory();
// The program's build number (the number after "+" in its product version), 0 when none.
int32_t GetBuildNumber();
// Highest number N among the folders "data<N>" beside the program (0 when none).
int32_t GetMaxDataFolderVersion();
// "data", or the patched data folder beside the program when its number exceeds the build number.
std::string GetDataFolderName();
// The command-line arguments without the program, as UTF-8 texts, in order.
std::vector<std::string> GetCommandLineArguments();
// Opens a console for the diagnostic lines (only meaningful on Windows).
void CreateAndAttachConsole();

#if !defined(_WIN32)
// Keeps the arguments as started, before the toolkit takes its own options out.
void SetCommandLineArguments(int argc, char** argv);
#else
std::string Utf8FromUtf16(const wchar_t* utf16);
std::wstring Utf16FromUtf8(const std::string& utf8);
#endif

// Window text from UTF-8; invalid sequences show as the replacement character.
NativeText NativeTextFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// --- the rules behind the calls above, on explicit inputs ---

// The integer after the first "+": optional blanks, sign and digits, anything after
// ignored ("1.6.1+86-beta" -> 86). 0 without "+", without digits or beyond int32.
int32_t ParseBuildNumber(const std::string& version);

struct DataFolderScan {
    int32_t max_version = 0;
    std::string max_folder;  // the name of the folder found with max_version, as it is on disk
};
// Lists the folders of `dir` (names to `out`, one a line); an error ends the scan
// with "read dir fail: <reason>" on `err`, keeping what was found before it.
DataFolderScan ScanDataFolders(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);
// "data", or the found folder when its number exceeds the build number.
std::string ChooseDataFolder(const DataFolderScan& scan, int32_t build_number);
// The number of the folder ChooseDataFolder picks, or the build number for "data".
int32_t ChooseVersionCode(const DataFolderScan& scan, int32_t build_number);

// An int32 unchanged, an int64 by its low 32 bits, a double truncated toward zero
// (outside the int32 range: the most negative int32); anything else 0.
int32_t ValueToInt(const engine::EncodableValue& value);

// `folder` and `name` with one separator between them.
NativeText JoinPath(const NativeText& folder, const NativeText& name);
