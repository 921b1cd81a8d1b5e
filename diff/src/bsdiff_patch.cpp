/*
 * Rebuilds a new archive from an old one and a bsdiff patch whose steps form a single bzip2
 * stream. ApplyBsdiffPatch checks the header, loads the old file, lets PatchFromStream build the
 * whole result in memory through PatchBytes, and only then opens the output, so a bad patch never
 * truncates an existing file. The header must be read first, because the decompressor starts at
 * the file position it leaves behind. Failures are printed and returned as false.
 */
#include "diff/src/bsdiff_patch.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "diff/src/console.h"
#include "diff/src/file_digest.h"
#include "diff/src/platform.h"

namespace diff {
namespace {

constexpr char kMagic[16] = {'E', 'N', 'D', 'S', 'L', 'E', 'Y', '/', 'B', 'S', 'D', 'I', 'F', 'F', '4', '3'};
// The read function takes a 32-bit count, so a longer block could not be requested in one call.
constexpr std::int64_t kMaxBlock = INT32_MAX;
constexpr std::size_t kWriteBlock = 1 << 20;

// Old positions move by unchecked 64-bit seeks; a wider type keeps a hostile patch
// from overflowing them.
__extension__ typedef __int128 WidePosition;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct BzReaderCloser {
    void operator()(BZFILE* reader) const {
        int error = BZ_OK;
        BZ2_bzReadClose(&error, reader);
    }
};

}  // namespace

// Decodes a little-endian number stored as sign and magnitude, not two's complement: 05 00 00 00
// 00 00 00 80 is -5. The magnitude has 63 bits, so negating it can't overflow.
std::int64_t ReadPatchInt64(const std::uint8_t* bytes) {
    std::uint64_t magnitude = bytes[7] & 0x7F;
    for (int i = 6; i >= 0; --i) magnitude = (magnitude << 8) | bytes[i];
    const auto value = static_cast<std::int64_t>(magnitude);
    return (bytes[7] & 0x80) ? -value : value;
}

// Succeeds only when exactly count bytes arrive. The end of the stream is accepted because the
// last block may finish right on it.
int ReadPatchStream(PatchStream& stream, std::uint8_t* destination, std::int32_t count) {
    if (count == 0) return 0;
    int error = BZ_OK;
    const int read = BZ2_bzRead(&error, static_cast<BZFILE*>(stream.reader), destination, count);
    if ((error != BZ_OK && error != BZ_STREAM_END) || read != count) return -1;
    return 0;
}

// Each step holds three numbers, x difference bytes and y literal bytes. A step with x and y both
// zero makes no progress but still uses up 24 bytes, so the loop ends with an error once the
// stream runs out.
int PatchBytes(const std::uint8_t* oldBytes, std::int64_t oldLength, std::uint8_t* newBytes,
               std::int64_t newSize, PatchStream& stream) {
    std::int64_t newPos = 0;
    WidePosition oldPos = 0;
    std::uint8_t control[24];
    while (newPos < newSize) {
        if (ReadPatchStream(stream, control, sizeof control) != 0) return -1;
        const std::int64_t x = ReadPatchInt64(control);
        const std::int64_t y = ReadPatchInt64(control + 8);
        const std::int64_t z = ReadPatchInt64(control + 16);
        // These bounds keep the casts to 32 bits lossless. z has no bound, as it only moves the
        // old position and may be negative.
        if (x < 0 || x > kMaxBlock || y < 0 || y > kMaxBlock) return -1;

        // Compared with the space left, so nothing is added that could overflow. The check on y
        // repeats this after newPos has moved.
        if (x > newSize - newPos) return -1;
        if (ReadPatchStream(stream, newBytes + newPos, static_cast<std::int32_t>(x)) != 0) return -1;
        // Only the part of the step that overlaps the old bytes is added; the rest
        // stays as the difference bytes were read.
        const WidePosition from = oldPos < 0 ? 0 : oldPos;
        // With 100 old bytes, oldPos 90 and x 20, the range is 90 to 100, so ten bytes are added
        // and ten stay as read. With oldPos -5 it is 0 to 15, and the target starts five bytes
        // further on.
        const WidePosition to = oldPos + x > oldLength ? WidePosition(oldLength) : oldPos + x;
        if (from < to) {
            std::uint8_t* target = newBytes + newPos + static_cast<std::int64_t>(from - oldPos);
            const std::uint8_t* source = oldBytes + static_cast<std::int64_t>(from);
            const auto count = static_cast<std::int64_t>(to - from);
            // Sums wrap modulo 256, as the format expects: 200 + 100 gives 44.
            for (std::int64_t i = 0; i < count; ++i) target[i] += source[i];
        }
        newPos += x;
        oldPos += x;

        if (y > newSize - newPos) return -1;
        if (ReadPatchStream(stream, newBytes + newPos, static_cast<std::int32_t>(y)) != 0) return -1;
        newPos += y;
        oldPos += z;
    }
    return 0;
}

namespace detail {

bool ReadPatchHeader(std::FILE* patch, std::int64_t& newSize) {
    std::uint8_t header[24];
    if (std::fread(header, 1, sizeof header, patch) != sizeof header ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        PrintErr("Corrupt patch header");
        return false;
    }
    newSize = ReadPatchInt64(header + 16);
    if (newSize < 0 || newSize > kMaxNewSize) {
        PrintErr("Invalid newsize in patch");
        return false;
    }
    return true;
}

bool PatchFromStream(std::FILE* patch, const std::uint8_t* oldBytes, std::int64_t oldLength,
                     std::int64_t newSize, ByteBuffer& newBytes) {
    // calloc, not a vector: untouched pages stay unbacked, and a size no memory can
    // hold comes back as null instead of ending the process.
    newBytes.reset(
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(newSize > 0 ? newSize : 1), 1)));
    // A size of zero still requests one byte, so null here means that the allocation failed.
    if (!newBytes) {
        PrintErr("Invalid newsize in patch");
        return false;
    }
    int error = BZ_OK;
    // Closing the reader leaves the FILE open; it still belongs to the caller.
    std::unique_ptr<BZFILE, BzReaderCloser> reader(BZ2_bzReadOpen(&error, patch, 0, 0, nullptr, 0));
    if (!reader) {
        PrintErr("BZ2_bzReadOpen, bz2err=" + std::to_string(error));
        return false;
    }
    PatchStream stream{reader.get()};
    if (PatchBytes(oldBytes, oldLength, newBytes.get(), newSize, stream) != 0) {
        PrintErr("bspatch failed");
        return false;
    }
    return true;
}

}  // namespace detail

bool ApplyBsdiffPatch(const std::string& oldArchivePath, const std::string& patchPath,
                      const std::string& newArchivePath) {
    PatchedArchive patched;
    return ApplyBsdiffPatch(oldArchivePath, patchPath, newArchivePath, patched);
}

bool ApplyBsdiffPatch(const std::string& oldArchivePath, const std::string& patchPath,
                      const std::string& newArchivePath, PatchedArchive& patched) {
    FileHandle patch(OpenFile(ToFsPath(patchPath), "rb"));
    if (!patch) {
        PrintErr("Failed to open patch file: " + patchPath);
        return false;
    }
    std::int64_t newSize = 0;
    if (!detail::ReadPatchHeader(patch.get(), newSize)) return false;

    ByteVector oldBytes;
    if (!ReadWholeFile(oldArchivePath, oldBytes)) return false;

    detail::ByteBuffer newBytes;
    if (!detail::PatchFromStream(patch.get(), oldBytes.data(), static_cast<std::int64_t>(oldBytes.size()),
                                 newSize, newBytes)) {
        return false;
    }
    patch.reset();
    oldBytes = {};

    FileHandle out(OpenFile(ToFsPath(newArchivePath), "wb"));
    if (!out) {
        PrintErr("Failed to create new file: " + newArchivePath);
        return false;
    }
    const auto size = static_cast<std::size_t>(newSize);
    Md5 md5;
    bool written = true;
    // Each block is hashed while it is still in the cache, then written.
    for (std::size_t offset = 0; offset < size && written;) {
        // The last block may be shorter: 2.5 MiB is written as 1, 1 and 0.5 MiB.
        const std::size_t take = std::min(kWriteBlock, size - offset);
        md5.update(newBytes.get() + offset, take);
        written = std::fwrite(newBytes.get() + offset, 1, take, out.get()) == take;
        offset += take;
    }
    // A full disk may only show when the buffered tail is flushed at close.
    if (!written || std::fclose(out.release()) != 0) {
        PrintErr("Failed to write new file");
        return false;
    }
    PrintOut("Patched successfully" + newArchivePath + "(" + std::to_string(newSize) + " bytes)");
    // Filled in only after the file has closed without error, so on failure the caller's object is
    // unchanged.
    patched.bytes = std::move(newBytes);
    patched.size = newSize;
    patched.md5Hex = Md5::toHex(md5.finish());
    return true;
}

}  // namespace diff
