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

// The 64 steps written out: a loop with the round chosen per step runs at half the speed,
// and the archive digest is a pass over the whole new archive.
#define PAVU_MD5_STEP(f, a, b, c, d, word, sine, shift) \
    a += f(b, c, d) + (word) + (sine);                  \
    a = RotateLeft(a, shift) + b

void Md5::processBlock(const std::uint8_t* block) {
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = LoadLe32(block + 4 * i);
    std::uint32_t a = a_, b = b_, c = c_, d = d_;

    const auto f = [](std::uint32_t x, std::uint32_t y, std::uint32_t z) { return z ^ (x & (y ^ z)); };
    const auto g = [](std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (z & (x ^ y)); };
    const auto h = [](std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; };
    const auto i = [](std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); };

    PAVU_MD5_STEP(f, a, b, c, d, m[0], 0xd76aa478, 7);
    PAVU_MD5_STEP(f, d, a, b, c, m[1], 0xe8c7b756, 12);
    PAVU_MD5_STEP(f, c, d, a, b, m[2], 0x242070db, 17);
    PAVU_MD5_STEP(f, b, c, d, a, m[3], 0xc1bdceee, 22);
    PAVU_MD5_STEP(f, a, b, c, d, m[4], 0xf57c0faf, 7);
    PAVU_MD5_STEP(f, d, a, b, c, m[5], 0x4787c62a, 12);
    PAVU_MD5_STEP(f, c, d, a, b, m[6], 0xa8304613, 17);
    PAVU_MD5_STEP(f, b, c, d, a, m[7], 0xfd469501, 22);
    PAVU_MD5_STEP(f, a, b, c, d, m[8], 0x698098d8, 7);
    PAVU_MD5_STEP(f, d, a, b, c, m[9], 0x8b44f7af, 12);
    PAVU_MD5_STEP(f, c, d, a, b, m[10], 0xffff5bb1, 17);
    PAVU_MD5_STEP(f, b, c, d, a, m[11], 0x895cd7be, 22);
    PAVU_MD5_STEP(f, a, b, c, d, m[12], 0x6b901122, 7);
    PAVU_MD5_STEP(f, d, a, b, c, m[13], 0xfd987193, 12);
    PAVU_MD5_STEP(f, c, d, a, b, m[14], 0xa679438e, 17);
    PAVU_MD5_STEP(f, b, c, d, a, m[15], 0x49b40821, 22);

    PAVU_MD5_STEP(g, a, b, c, d, m[1], 0xf61e2562, 5);
    PAVU_MD5_STEP(g, d, a, b, c, m[6], 0xc040b340, 9);
    PAVU_MD5_STEP(g, c, d, a, b, m[11], 0x265e5a51, 14);
    PAVU_MD5_STEP(g, b, c, d, a, m[0], 0xe9b6c7aa, 20);
    PAVU_MD5_STEP(g, a, b, c, d, m[5], 0xd62f105d, 5);
    PAVU_MD5_STEP(g, d, a, b, c, m[10], 0x02441453, 9);
    PAVU_MD5_STEP(g, c, d, a, b, m[15], 0xd8a1e681, 14);
    PAVU_MD5_STEP(g, b, c, d, a, m[4], 0xe7d3fbc8, 20);
    PAVU_MD5_STEP(g, a, b, c, d, m[9], 0x21e1cde6, 5);
    PAVU_MD5_STEP(g, d, a, b, c, m[14], 0xc33707d6, 9);
    PAVU_MD5_STEP(g, c, d, a, b, m[3], 0xf4d50d87, 14);
    PAVU_MD5_STEP(g, b, c, d, a, m[8], 0x455a14ed, 20);
    PAVU_MD5_STEP(g, a, b, c, d, m[13], 0xa9e3e905, 5);
    PAVU_MD5_STEP(g, d, a, b, c, m[2], 0xfcefa3f8, 9);
    PAVU_MD5_STEP(g, c, d, a, b, m[7], 0x676f02d9, 14);
    PAVU_MD5_STEP(g, b, c, d, a, m[12], 0x8d2a4c8a, 20);

    PAVU_MD5_STEP(h, a, b, c, d, m[5], 0xfffa3942, 4);
    PAVU_MD5_STEP(h, d, a, b, c, m[8], 0x8771f681, 11);
    PAVU_MD5_STEP(h, c, d, a, b, m[11], 0x6d9d6122, 16);
    PAVU_MD5_STEP(h, b, c, d, a, m[14], 0xfde5380c, 23);
    PAVU_MD5_STEP(h, a, b, c, d, m[1], 0xa4beea44, 4);
    PAVU_MD5_STEP(h, d, a, b, c, m[4], 0x4bdecfa9, 11);
    PAVU_MD5_STEP(h, c, d, a, b, m[7], 0xf6bb4b60, 16);
    PAVU_MD5_STEP(h, b, c, d, a, m[10], 0xbebfbc70, 23);
    PAVU_MD5_STEP(h, a, b, c, d, m[13], 0x289b7ec6, 4);
    PAVU_MD5_STEP(h, d, a, b, c, m[0], 0xeaa127fa, 11);
    PAVU_MD5_STEP(h, c, d, a, b, m[3], 0xd4ef3085, 16);
    PAVU_MD5_STEP(h, b, c, d, a, m[6], 0x04881d05, 23);
    PAVU_MD5_STEP(h, a, b, c, d, m[9], 0xd9d4d039, 4);
    PAVU_MD5_STEP(h, d, a, b, c, m[12], 0xe6db99e5, 11);
    PAVU_MD5_STEP(h, c, d, a, b, m[15], 0x1fa27cf8, 16);
    PAVU_MD5_STEP(h, b, c, d, a, m[2], 0xc4ac5665, 23);

    PAVU_MD5_STEP(i, a, b, c, d, m[0], 0xf4292244, 6);
    PAVU_MD5_STEP(i, d, a, b, c, m[7], 0x432aff97, 10);
    PAVU_MD5_STEP(i, c, d, a, b, m[14], 0xab9423a7, 15);
    PAVU_MD5_STEP(i, b, c, d, a, m[5], 0xfc93a039, 21);
    PAVU_MD5_STEP(i, a, b, c, d, m[12], 0x655b59c3, 6);
    PAVU_MD5_STEP(i, d, a, b, c, m[3], 0x8f0ccc92, 10);
    PAVU_MD5_STEP(i, c, d, a, b, m[10], 0xffeff47d, 15);
    PAVU_MD5_STEP(i, b, c, d, a, m[1], 0x85845dd1, 21);
    PAVU_MD5_STEP(i, a, b, c, d, m[8], 0x6fa87e4f, 6);
    PAVU_MD5_STEP(i, d, a, b, c, m[15], 0xfe2ce6e0, 10);
    PAVU_MD5_STEP(i, c, d, a, b, m[6], 0xa3014314, 15);
    PAVU_MD5_STEP(i, b, c, d, a, m[13], 0x4e0811a1, 21);
    PAVU_MD5_STEP(i, a, b, c, d, m[4], 0xf7537e82, 6);
    PAVU_MD5_STEP(i, d, a, b, c, m[11], 0xbd3af235, 10);
    PAVU_MD5_STEP(i, c, d, a, b, m[2], 0x2ad7d2bb, 15);
    PAVU_MD5_STEP(i, b, c, d, a, m[9], 0xeb86d391, 21);

    a_ += a;
    b_ += b;
    c_ += c;
    d_ += d;
}

#undef PAVU_MD5_STEP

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
