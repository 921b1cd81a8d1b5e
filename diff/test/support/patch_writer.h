#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Writes patches in the "ENDSLEY/BSDIFF43" layout for tests and benchmarks. It
// searches no matches: callers spell out the steps, or take the naive patch that
// lines old and new up byte for byte.
namespace diff_test {

using Bytes = std::vector<std::uint8_t>;

// Sign-magnitude, little-endian. negativeZero sets the sign bit on a zero value.
std::array<std::uint8_t, 8> EncodePatchInt64(std::int64_t value, bool negativeZero = false);

// The decompressed stream: control triples and the bytes that follow them.
class PatchStreamBuilder {
public:
    PatchStreamBuilder& control(std::int64_t x, std::int64_t y, std::int64_t z);
    PatchStreamBuilder& bytes(const Bytes& data);
    // One well-formed step: x = diff.size(), y = extra.size().
    PatchStreamBuilder& step(const Bytes& diff, const Bytes& extra, std::int64_t z);
    const Bytes& stream() const { return stream_; }

private:
    Bytes stream_;
};

Bytes Bzip2(const Bytes& data);

// Header (magic and new size) followed by one bzip2 stream of the given bytes.
Bytes MakePatch(std::int64_t newSize, const Bytes& stream);
Bytes MakePatchHeader(std::int64_t newSize);

// Steps of at most stepSize new bytes: the overlap with old as difference bytes,
// the rest as extra bytes.
Bytes MakeNaivePatch(const Bytes& oldBytes, const Bytes& newBytes, std::size_t stepSize = 1 << 20);

}  // namespace diff_test
