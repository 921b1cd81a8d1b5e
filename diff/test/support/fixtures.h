/*
 * Moves test data between memory and disk as byte vectors, generates repeatable random data and
 * snapshots folder trees for comparison. The text helpers go through the byte helpers, and files
 * are opened in binary mode, so line endings are not translated on any platform.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "diff/test/support/patch_writer.h"

namespace diff_test {

inline Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failure returns from this helper only; the calling test runs on unless it checks for fatal
    // failures itself.
    ASSERT_TRUE(out.good()) << path;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteBytes(path, BytesOf(text));
}

// A file that cannot be opened gives an empty vector, just like an empty file.
inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::filesystem::path& path) {
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

inline Bytes RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    // Keeps the low 8 bits of each draw; the same seed and size repeat the same bytes.
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Every regular file below root, by relative path with '/' separators, with its bytes.
inline std::vector<std::pair<std::string, Bytes>> FolderContents(const std::filesystem::path& root) {
    std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.emplace_back(entry.path().lexically_relative(root).generic_string(),
                               ReadBytes(entry.path()));
        }
    }
    // Directory iteration order is unspecified, so sorting by path makes two equal trees compare
    // equal.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace diff_test
