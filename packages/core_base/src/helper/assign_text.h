// Writing a text over one that may already hold it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core_module {

namespace detail {
// Copies `n` bytes (1 to 16) in two fixed-size moves that may overlap, so no call to memcpy.
template <class Word>
inline void copyTwoWords(char* to, const char* from, std::size_t n) {
    Word head, tail;
    __builtin_memcpy(&head, from, sizeof head);
    __builtin_memcpy(&tail, from + n - sizeof tail, sizeof tail);
    __builtin_memcpy(to, &head, sizeof head);
    __builtin_memcpy(to + n - sizeof tail, &tail, sizeof tail);
}
}  // namespace detail

// `to = from` for a text written over the one an earlier reprice left: the same length (the same
// name or rate, mostly) is copied in place inline, where std::string's assignment calls out
// twice (itself, then memcpy).
inline void assignText(std::string& to, std::string_view from) {
    const std::size_t n = from.size();
    if (n != to.size() || n > 16) {
        to.assign(from);
        return;
    }
    char* out = to.data();
    if (n >= 8)
        detail::copyTwoWords<std::uint64_t>(out, from.data(), n);
    else if (n >= 4)
        detail::copyTwoWords<std::uint32_t>(out, from.data(), n);
    else if (n > 0) {
        out[0] = from[0];
        out[n / 2] = from[n / 2];
        out[n - 1] = from[n - 1];
    }
}

// The same from a std::string: both buffers then hold at least 16 bytes, so a short text of the
// same length moves as one 16-byte word, its end with it.
inline void assignText(std::string& to, const std::string& from) {
    const std::size_t n = from.size();
    if (n == to.size() && n < 16 && to.capacity() >= 15 && from.capacity() >= 15) {
        __builtin_memcpy(to.data(), from.data(), 16);
        return;
    }
    to = from;
}

namespace detail {
// `to = from` where one of them is absent, the rare case: kept out of its caller.
[[gnu::noinline]] inline void assignAbsentOr(std::optional<std::string>& to,
                                             const std::optional<std::string>& from) {
    if (from)
        to.emplace(*from);
    else
        to.reset();
}
}  // namespace detail

// The same for a text that may be absent; mostly both are there.
inline void assignText(std::optional<std::string>& to, const std::optional<std::string>& from) {
    if (to && from)
        assignText(*to, *from);
    else
        detail::assignAbsentOr(to, from);
}

}  // namespace core_module
