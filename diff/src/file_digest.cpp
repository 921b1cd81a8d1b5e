#include "diff/src/file_digest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "diff/src/console.h"
#include "diff/src/platform.h"

namespace diff {
namespace {

constexpr std::uint32_t kShift[64] = {
    7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
    14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
    4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21,
};

// floor(abs(sin(i + 1)) * 2^32)
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

std::uint32_t RotateLeft(std::uint32_t value, std::uint32_t count) {
    return (value << count) | (value >> (32 - count));
}

std::uint32_t LoadLe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void StoreLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool ReadWholeFile(const std::string& path, ByteVector& bytes) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenFile(ToFsPath(path), "rb"));
    if (!file) {
        PrintErr("Failed to open file: " + path);
        return false;
    }
    // 64-bit positions: an archive of 2 GiB or more must not wrap to a negative size.
    std::int64_t size = -1;
#ifdef _WIN32
    if (_fseeki64(file.get(), 0, SEEK_END) == 0) size = _ftelli64(file.get());
#else
    if (fseeko(file.get(), 0, SEEK_END) == 0) size = ftello(file.get());
#endif
    if (size < 0) {
        PrintErr("Failed to get file size: " + path);
        return false;
    }
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        PrintErr("Failed to read file: " + path);
        return false;
    }
    std::rewind(file.get());
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        PrintErr("Failed to read file: " + path);
        return false;
    }
    return true;
}

void Md5::reset() {
    processed_ = 0;
    fill_ = 0;
    a_ = 0x67452301;
    b_ = 0xefcdab89;
    c_ = 0x98badcfe;
    d_ = 0x10325476;
}

void Md5::processBlock(const std::uint8_t* block) {
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = LoadLe32(block + 4 * i);
    std::uint32_t a = a_, b = b_, c = c_, d = d_;
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t next = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    a_ += a;
    b_ += b;
    c_ += c;
    d_ += d;
}

void Md5::update(const std::uint8_t* data, std::size_t length) {
    if (fill_ > 0) {
        const std::size_t take = std::min(length, sizeof block_ - fill_);
        std::memcpy(block_ + fill_, data, take);
        fill_ += take;
        data += take;
        length -= take;
        if (fill_ < sizeof block_) return;
        processBlock(block_);
        processed_ += 64;
        fill_ = 0;
    }
    for (; length >= 64; data += 64, length -= 64) {
        processBlock(data);
        processed_ += 64;
    }
    if (length > 0) std::memcpy(block_, data, length);
    fill_ = length;
}

Md5::Digest Md5::finish() {
    const std::uint64_t bits = 8 * (processed_ + fill_);
    std::uint8_t tail[128] = {};
    std::memcpy(tail, block_, fill_);
    tail[fill_] = 0x80;
    const std::size_t tailLength = fill_ < 56 ? 64 : 128;
    for (int i = 0; i < 8; ++i) tail[tailLength - 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    processBlock(tail);
    if (tailLength == 128) processBlock(tail + 64);

    Digest digest;
    StoreLe32(digest.data(), a_);
    StoreLe32(digest.data() + 4, b_);
    StoreLe32(digest.data() + 8, c_);
    StoreLe32(digest.data() + 12, d_);
    return digest;
}

std::string Md5::toHex(const Digest& digest) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::uint8_t byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

std::string FileMd5Hex(const std::string& path) {
    ByteVector bytes;
    if (!ReadWholeFile(path, bytes)) return std::string();
    Md5 md5;
    md5.update(bytes.data(), bytes.size());
    return Md5::toHex(md5.finish());
}

bool DigestsEqual(std::string_view expected, std::string_view computed) {
    return !computed.empty() && expected == computed;
}

}  // namespace diff
