/*
 * Turns one fuzz input into an in-memory patch file and applies it to a fixed 4,096-byte old file.
 * PatchInput either passes the bytes on as they are or wraps them in a valid header and bzip2
 * stream; both ways end in RunPatch, which checks the header before patching.
 */
#include "diff/fuzz/patch_fuzz_input.h"

#include <bzlib.h>

#include <cstdio>
#include <vector>

#include "diff/src/bsdiff_patch.h"

namespace diff_fuzz {
namespace {

// Sizes beyond this only test the allocator, which the unit tests cover.
constexpr std::int64_t kLargestFuzzedNewSize = 1 << 24;

void RunPatch(const std::vector<std::uint8_t>& patchFile) {
    // Built once from a fixed formula, so the same input gives the same run every time.
    static const std::vector<std::uint8_t> oldBytes = [] {
        std::vector<std::uint8_t> bytes(4096);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
        return bytes;
    }();
    if (patchFile.empty()) return;  // fmemopen refuses an empty buffer
    std::FILE* patch = fmemopen(const_cast<std::uint8_t*>(patchFile.data()), patchFile.size(), "rb");
    if (!patch) return;
    std::int64_t newSize = 0;
    if (diff::detail::ReadPatchHeader(patch, newSize) && newSize <= kLargestFuzzedNewSize) {
        diff::detail::ByteBuffer newBytes;
        // Reading goes on where ReadPatchHeader stopped, at the first compressed byte.
        diff::detail::PatchFromStream(patch, oldBytes.data(), static_cast<std::int64_t>(oldBytes.size()),
                                      newSize, newBytes);
    }
    std::fclose(patch);
}

}  // namespace

int PatchInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if ((data[0] & 1) == 0) {
        RunPatch(std::vector<std::uint8_t>(data + 1, data + size));
        return 0;
    }
    if (size < 3) return 0;
    // Little-endian, at most 65535: bytes 0x34 and 0x12 give 0x1234, or 4660.
    const std::int64_t newSize = data[1] | data[2] << 8;
    std::vector<std::uint8_t> patchFile = {'E', 'N', 'D', 'S', 'L', 'E', 'Y', '/',
                                           'B', 'S', 'D', 'I', 'F', 'F', '4', '3'};
    for (int i = 0; i < 8; ++i) patchFile.push_back(static_cast<std::uint8_t>(newSize >> (8 * i)));
    std::vector<char> stream(data + 3, data + size);
    // bzip2's documented worst case is one percent growth plus 600 bytes. The call then replaces
    // this with the actual length.
    unsigned compressedSize = static_cast<unsigned>(stream.size() + stream.size() / 100 + 600);
    std::vector<char> compressed(compressedSize);
    if (BZ2_bzBuffToBuffCompress(compressed.data(), &compressedSize, stream.data(),
                                 static_cast<unsigned>(stream.size()), 1, 0, 0) != BZ_OK) {
        return 0;
    }
    patchFile.insert(patchFile.end(), compressed.begin(), compressed.begin() + compressedSize);
    RunPatch(patchFile);
    return 0;
}

}  // namespace diff_fuzz
