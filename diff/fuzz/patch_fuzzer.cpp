/*
 * Hands each libFuzzer input to PatchInput and returns its result.
 */
#include "diff/fuzz/patch_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return diff_fuzz::PatchInput(data, size);
}
