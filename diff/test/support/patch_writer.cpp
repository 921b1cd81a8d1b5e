/*
 * Builds patches from the inside out: integers are encoded into control triples, triples and their
 * data are appended to one plain stream, and that stream is compressed and placed behind an
 * uncompressed header. The naive patch maker drives the builder through this whole path, while
 * callers can also assemble a stream themselves and wrap it.
 */
#include "diff/test/support/patch_writer.h"

#include <bzlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace diff_test {

std::array<std::uint8_t, 8> EncodePatchInt64(std::int64_t value, bool negativeZero) {
    // Negating after the cast to unsigned avoids signed overflow for the smallest int64.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::array<std::uint8_t, 8> out{};
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(magnitude >> (8 * i));
    // The sign is the top bit of the last byte: -2 becomes 02 00 00 00 00 00 00 80.
    if (value < 0 || negativeZero) out[7] |= 0x80;
    return out;
}

// Appends 24 bytes and checks nothing, so the values need not match the data that follows.
PatchStreamBuilder& PatchStreamBuilder::control(std::int64_t x, std::int64_t y, std::int64_t z) {
    for (std::int64_t v : {x, y, z}) {
        const auto encoded = EncodePatchInt64(v);
        stream_.insert(stream_.end(), encoded.begin(), encoded.end());
    }
    return *this;
}

PatchStreamBuilder& PatchStreamBuilder::bytes(const Bytes& data) {
    stream_.insert(stream_.end(), data.begin(), data.end());
    return *this;
}

PatchStreamBuilder& PatchStreamBuilder::step(const Bytes& diff, const Bytes& extra, std::int64_t z) {
    control(static_cast<std::int64_t>(diff.size()), static_cast<std::int64_t>(extra.size()), z);
    bytes(diff);
    return bytes(extra);
}

Bytes Bzip2(const Bytes& data) {
    bz_stream stream{};
    if (BZ2_bzCompressInit(&stream, 9, 0, 0) != BZ_OK) throw std::runtime_error("BZ2_bzCompressInit");
    Bytes out(data.size() + data.size() / 100 + 1024);
    std::size_t inPos = 0, outPos = 0;
    int result = BZ_RUN_OK;
    do {
        const std::size_t inChunk = std::min<std::size_t>(data.size() - inPos, 1 << 30);
        // Doubling keeps output space available on each pass, since the initial size is only an
        // estimate.
        if (out.size() - outPos < 1 << 16) out.resize(out.size() * 2);
        // bzlib counts available bytes in 32-bit fields, so both chunks are capped at 1 GiB.
        const std::size_t outChunk = std::min<std::size_t>(out.size() - outPos, 1 << 30);
        stream.next_in = const_cast<char*>(reinterpret_cast<const char*>(data.data() + inPos));
        stream.avail_in = static_cast<unsigned>(inChunk);
        stream.next_out = reinterpret_cast<char*>(out.data() + outPos);
        stream.avail_out = static_cast<unsigned>(outChunk);
        // Empty input is last at once, so it still yields a complete bzip2 stream. Once finishing
        // starts, the remaining input stays within one chunk and BZ_FINISH is repeated until the
        // stream ends.
        const bool last = inPos + inChunk == data.size();
        result = BZ2_bzCompress(&stream, last ? BZ_FINISH : BZ_RUN);
        inPos += inChunk - stream.avail_in;
        outPos += outChunk - stream.avail_out;
        // bzlib errors are negative; its progress codes are positive and keep the loop going.
        if (result < 0) {
            BZ2_bzCompressEnd(&stream);
            throw std::runtime_error("BZ2_bzCompress");
        }
    } while (result != BZ_STREAM_END);
    BZ2_bzCompressEnd(&stream);
    out.resize(outPos);
    return out;
}

Bytes MakePatchHeader(std::int64_t newSize) {
    static const char kMagic[] = "ENDSLEY/BSDIFF43";
    // Copies the 16 characters without the terminating null, giving a 24-byte header once the size
    // is added.
    Bytes header(kMagic, kMagic + 16);
    const auto size = EncodePatchInt64(newSize);
    header.insert(header.end(), size.begin(), size.end());
    return header;
}

Bytes MakePatch(std::int64_t newSize, const Bytes& stream) {
    Bytes patch = MakePatchHeader(newSize);
    const Bytes compressed = Bzip2(stream);
    patch.insert(patch.end(), compressed.begin(), compressed.end());
    return patch;
}

// stepSize must be above zero or the loop never advances. Empty newBytes gives a header and a
// compressed empty stream.
Bytes MakeNaivePatch(const Bytes& oldBytes, const Bytes& newBytes, std::size_t stepSize) {
    PatchStreamBuilder builder;
    for (std::size_t pos = 0; pos < newBytes.size(); pos += stepSize) {
        const std::size_t length = std::min(stepSize, newBytes.size() - pos);
        // With 5 old bytes, 10 new bytes and steps of 4, the overlaps are 4, 1 and 0, leaving 0, 3
        // and 2 extra bytes.
        const std::size_t overlap = pos < oldBytes.size() ? std::min(length, oldBytes.size() - pos) : 0;
        Bytes diff(overlap);
        // Differences wrap modulo 256: new 1 minus old 255 is stored as 2, and adding 255 back
        // gives 1.
        for (std::size_t i = 0; i < overlap; ++i)
            diff[i] = static_cast<std::uint8_t>(newBytes[pos + i] - oldBytes[pos + i]);
        const Bytes extra(newBytes.begin() + static_cast<std::ptrdiff_t>(pos + overlap),
                          newBytes.begin() + static_cast<std::ptrdiff_t>(pos + length));
        // Seek past the extra bytes so old and new stay lined up.
        builder.step(diff, extra, static_cast<std::int64_t>(extra.size()));
    }
    return MakePatch(static_cast<std::int64_t>(newBytes.size()), builder.stream());
}

}  // namespace diff_test
