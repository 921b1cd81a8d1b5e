// How the process's allocator treats freed memory. Header only: the program calls it first thing
// in its main, before it loads the libraries that would otherwise carry it.
#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstddef>

namespace core_module {

// Blocks up to this size come from the heap instead of a mapping of their own.
inline constexpr std::size_t kHeapBlockLimit = std::size_t{4} << 20;
// Free memory at the heap's top that stays with the process.
inline constexpr std::size_t kKeptFreeHeapTop = std::size_t{32} << 20;
// Heaps of the allocator, which all the threads share.
inline constexpr int kAllocatorArenas = 2;

// The order body and other texts of a few hundred KB are rebuilt on each key: by default glibc
// maps each one afresh (or trims the heap when it is freed), and faulting its zeroed pages in
// again costs more than writing the text. The process keeps freed memory for reuse instead, in
// few heaps: glibc gives each new thread a heap of its own (about twenty at the dashboard: pool,
// network, D-Bus threads), where what one thread freed stayed out of the others' reach (5 MiB
// resident beside the main heap at the dashboard, 1 MiB with two heaps).
// Returns whether the allocator took the settings; elsewhere than glibc it does nothing.
inline bool keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapBlockLimit)) == 1 &&
           mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeHeapTop)) == 1 &&
           mallopt(M_ARENA_MAX, kAllocatorArenas) == 1;
#else
    return false;
#endif
}

}  // namespace core_module
