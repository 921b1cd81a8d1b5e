#pragma once

#include <cstddef>
#include <cstdint>

namespace diff_fuzz {

// One fuzz input through the patch step. The first byte picks the form: even, the
// rest is a whole patch file; odd, two bytes of new size and then the decompressed
// stream, which is compressed here so that random steps reach the patching loop.
// Returns 0; a fault shows as a crash or a sanitizer report.
int PatchInput(const std::uint8_t* data, std::size_t size);

}  // namespace diff_fuzz
