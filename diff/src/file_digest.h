#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace diff {

// Reads the whole file into bytes; prints the reason and returns false on failure.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// MD5 of RFC 1321.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    Md5() { reset(); }
    void reset();
    void update(const std::uint8_t* data, std::size_t length);
    Digest finish();

    static std::string toHex(const Digest& digest);

private:
    void processBlock(const std::uint8_t* block);

    std::uint64_t processed_ = 0;
    std::size_t fill_ = 0;
    std::uint8_t block_[64] = {};
    std::uint32_t a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};

// 32 lower-case hex digits, or an empty text when the file cannot be read.
std::string FileMd5Hex(const std::string& path);

// Exact comparison: no case folding, no trimming. An empty computed digest means the
// archive could not be read, and never matches, not even an empty expectation.
bool DigestsEqual(std::string_view expected, std::string_view computed);

}  // namespace diff
