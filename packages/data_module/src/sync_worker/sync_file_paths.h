#pragma once

// Paths of the sync context's file requests: the messages carry UTF-8 text, the file work takes
// std::filesystem paths (never joined by hand with a separator).
#include <filesystem>
#include <string>

namespace data_module {

inline std::filesystem::path syncPathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string syncPathText(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace data_module
