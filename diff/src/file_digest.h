#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace diff {

// Leaves new elements uninitialised: a whole file is about to be read over them, and
// zeroing a hundred megabytes first is a pass of its own.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using ByteVector = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

// Reads the whole file into bytes; prints the reason and returns false on failure.
bool ReadWholeFile(const std::string& path, ByteVector& bytes);

// MD5 of RFC 1321.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    Md5() { reset(); }
    void reset();
    void update(const std::uint8_t* data, std::size_t length);
    Digest finish();

    static std::string toHex(const Digest& digest);

private:
    void processBlock(const std::uint8_t* block);

    std::uint64_t processed_ = 0;
    std::size_t fill_ = 0;
    std::uint8_t block_[64] = {};
    std::uint32_t a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};

// 32 lower-case hex digits, or an empty text when the file cannot be read.
std::string FileMd5Hex(const std::string& path);

// Exact comparison: no case folding, no trimming. An empty computed digest means the
// archive could not be read, and never matches, not even an empty expectation.
bool DigestsEqual(std::string_view expected, std::string_view computed);

}  // namespace diff
