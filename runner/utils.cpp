#include "runner/utils.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <regex>

#include "engine/encodable_value.h"

int32_t ParseBuildNumber(const std::string& version) {
    const auto plus = version.find('+');
    if (plus == std::string::npos) return 0;
    const char* start = version.c_str() + plus + 1;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE || value > std::numeric_limits<int32_t>::max() ||
        value < std::numeric_limits<int32_t>::min())
        return 0;
    return static_cast<int32_t>(value);
}

DataFolderScan ScanDataFolders(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    static const std::regex kDataFolder("data(\\d*)$");
    DataFolderScan scan;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    const std::filesystem::directory_iterator end;
    try {
        while (!ec && it != end) {
            std::error_code status_error;
            // Following links; an entry that vanished or cannot be typed is skipped.
            const bool is_folder = std::filesystem::is_directory(it->path(), status_error);
            if (!status_error && is_folder) {
                const std::string name = it->path().filename().string();
                out << name << std::endl;
                std::smatch match;
                if (std::regex_match(name, match, kDataFolder)) {
                    const int32_t version = match[1].length() == 0 ? 0 : std::stoi(match[1].str());
                    // data7 and data007 are the same number; prefer the plain spelling.
                    const bool plain = name == "data" + std::to_string(version);
                    if (version > scan.max_version || (version == scan.max_version && plain)) {
                        scan.max_version = version;
                        scan.max_folder = name;
                    }
                }
            }
            it.increment(ec);
        }
        if (ec) err << "read dir fail: " << ec.message() << std::endl;
    } catch (const std::exception& e) {
        err << "read dir fail: " << e.what() << std::endl;
    }
    return scan;
}

std::string ChooseDataFolder(const DataFolderScan& scan, int32_t build_number) {
    if (scan.max_version == 0 || build_number >= scan.max_version) return "data";
    // The name as found: a folder spelled data007 is not rebuilt as data7.
    return scan.max_folder;
}

int32_t ChooseVersionCode(const DataFolderScan& scan, int32_t build_number) {
    return scan.max_version != 0 && build_number < scan.max_version ? scan.max_version : build_number;
}

int32_t GetMaxDataFolderVersion() {
    return ScanDataFolders(GetExeDirectory(), std::cout, std::cerr).max_version;
}

std::string GetDataFolderName() {
    const auto scan = ScanDataFolders(GetExeDirectory(), std::cout, std::cerr);
    return ChooseDataFolder(scan, GetBuildNumber());
}

int32_t ValueToInt(const engine::EncodableValue& value) {
    if (const auto* small = std::get_if<int32_t>(&value)) return *small;
    if (const auto* large = std::get_if<int64_t>(&value))
        return static_cast<int32_t>(static_cast<uint32_t>(*large));
    if (const auto* real = std::get_if<double>(&value)) {
        const double truncated = std::trunc(*real);
        if (!(truncated >= std::numeric_limits<int32_t>::min() &&
              truncated <= std::numeric_limits<int32_t>::max()))
            return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(truncated);
    }
    return 0;
}

NativeText JoinPath(const NativeText& folder, const NativeText& name) {
#if defined(_WIN32)
    const wchar_t separator = L'\\';
#else
    const char separator = '/';
#endif
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
    return folder + separator + name;
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}
