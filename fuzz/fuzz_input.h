#pragma once

// What every fuzz target shares: the input as text, and a call whose thrown errors are the
// parser's ordinary refusal (only crashes and sanitizer reports are faults).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pavu_fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

template <class F>
void tolerating(F&& step) {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace pavu_fuzz
