#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace diff {

// The bzip2 reader over the patch file, positioned after the 24-byte header.
struct PatchStream {
    void* reader = nullptr;  // BZFILE*
};

// 0 on success, -1 on a malformed or short stream; prints nothing.
int PatchBytes(const std::uint8_t* oldBytes, std::int64_t oldLength, std::uint8_t* newBytes,
               std::int64_t newSize, PatchStream& stream);

// 0 when exactly count bytes arrived, -1 otherwise.
int ReadPatchStream(PatchStream& stream, std::uint8_t* destination, std::int32_t count);

// Little-endian sign-magnitude: bit 63 is the sign, the rest the magnitude.
std::int64_t ReadPatchInt64(const std::uint8_t* bytes);

namespace detail {

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
// Zero-filled by calloc, so pages the patch never writes cost no memory.
using ByteBuffer = std::unique_ptr<std::uint8_t[], FreeDeleter>;

// The largest new size we try to allocate; anything above is refused as invalid.
constexpr std::int64_t kMaxNewSize = std::int64_t(1) << 46;

// Reads and checks the 24-byte header; prints its failure message.
bool ReadPatchHeader(std::FILE* patch, std::int64_t& newSize);

// Allocates the new bytes and runs the bzip2 stream that follows the header over the
// old bytes; prints its failure message. Split from the file handling so the fuzz
// target can feed a patch from memory.
bool PatchFromStream(std::FILE* patch, const std::uint8_t* oldBytes, std::int64_t oldLength,
                     std::int64_t newSize, ByteBuffer& newBytes);

}  // namespace detail

// The new archive as written, kept so that its digest and its unpacking need not read
// it back from the file.
struct PatchedArchive {
    detail::ByteBuffer bytes;
    std::int64_t size = 0;
    std::string md5Hex;  // of the bytes, taken while they were written
};

// Applies an "ENDSLEY/BSDIFF43" patch to the old archive and writes the new one.
// Prints its own failure messages.
bool ApplyBsdiffPatch(const std::string& oldArchivePath, const std::string& patchPath,
                      const std::string& newArchivePath);
bool ApplyBsdiffPatch(const std::string& oldArchivePath, const std::string& patchPath,
                      const std::string& newArchivePath, PatchedArchive& patched);

}  // namespace diff
