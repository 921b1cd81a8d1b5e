#pragma once

#include <algorithm>
#include <cstddef>

namespace core_module {

// A string literal as a template argument: `template <TemplateText Name> struct X` takes X<"Name">.
template <std::size_t N>
struct TemplateText {
    constexpr TemplateText(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

}  // namespace core_module
