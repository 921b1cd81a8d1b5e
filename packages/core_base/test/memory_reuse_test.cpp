#include "core_base/src/helper/memory_reuse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace core_module {
namespace {

// The C library's allocator: the address sanitizer's stands in for it.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)

// Seen from outside, so the compiler keeps each allocation.
void* volatile lastBlock = nullptr;

// Touches every page, as a text being written does.
void* filledBlock(std::size_t size) {
    void* block = std::malloc(size);
    if (block) std::memset(block, 'x', size);
    lastBlock = block;
    return block;
}

TEST(MemoryReuse, ABlockBelowTheLimitStaysWithTheProcessAndAHugeOneGoesBack) {
    ASSERT_TRUE(keepFreedMemoryForReuse());

    // Below the limit: carved from the heap, and the heap keeps it once freed.
    const std::size_t large = kHeapBlockLimit - (std::size_t{64} << 10);
    const auto before = mallinfo2();
    void* block = filledBlock(large);
    ASSERT_NE(block, nullptr);
    const auto held = mallinfo2();
    EXPECT_EQ(held.hblks, before.hblks) << "the block got a mapping of its own";
    std::free(block);
    const auto freed = mallinfo2();
    EXPECT_GE(freed.arena, held.arena) << "the freed block was handed back";
    EXPECT_GE(freed.fordblks, large);

    // Beyond it: a mapping of its own, unmapped when freed. Freeing one does not move the limit
    // up (glibc's default would, and then keep every block up to that size). The blocks are larger
    // than all the heap's free memory, which earlier tests of the process leave behind: no free
    // chunk could hold them instead of a mapping.
    const std::size_t beyond = std::max(kHeapBlockLimit, freed.fordblks) + (std::size_t{1} << 20);
    void* huge = filledBlock(beyond * 2);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(mallinfo2().hblks, freed.hblks + 1);
    std::free(huge);
    EXPECT_EQ(mallinfo2().hblks, freed.hblks);
    void* next = filledBlock(beyond + beyond / 2);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(mallinfo2().hblks, freed.hblks + 1) << "the limit moved";
    std::free(next);
}

// The allocator's heaps, as malloc_info lists them.
int allocatorHeaps() {
    char* text = nullptr;
    std::size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (!stream) return -1;
    malloc_info(0, stream);
    std::fclose(stream);
    int heaps = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; at += 1) ++heaps;
    std::free(text);
    return heaps;
}

TEST(MemoryReuse, ThreadsStartedLaterShareTheHeapsThereAre) {
    ASSERT_TRUE(keepFreedMemoryForReuse());
    // heaps that threads of earlier tests made before the setting stay
    const int before = allocatorHeaps();
    ASSERT_GT(before, 0);

    // every thread allocates while all the others hold their blocks, so none can take a free heap
    constexpr int kThreads = 8;
    std::latch allocated(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&allocated] {
            void* block = filledBlock(std::size_t{64} << 10);
            allocated.arrive_and_wait();
            std::free(block);
        });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_LE(allocatorHeaps(), std::max(before, kAllocatorArenas));
}

#endif

}  // namespace
}  // namespace core_module
