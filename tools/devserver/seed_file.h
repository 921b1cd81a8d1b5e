#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace devserver {

// A seed file's bytes, nullopt when it cannot be read. Seeds are parsed from the whole text: the
// JSON library reads a text several times faster than a stream, and a test program starts a
// server, so reads the seed, for each case.
inline std::optional<std::string> readSeedBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

}  // namespace devserver
