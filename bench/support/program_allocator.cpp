// Linked into every benchmark program: they measure under the allocator settings the program
// takes first thing in its main.
#include "core_base/src/helper/memory_reuse.h"

namespace {

[[maybe_unused]] const bool kFreedMemoryKept = core_module::keepFreedMemoryForReuse();

}  // namespace
