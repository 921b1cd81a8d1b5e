#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace data_module {

// The integer of an integer text, else the integer part (toward zero) of a decimal text ("1.9"
// gives 1, "-2.5" gives -2), else none. Surrounding blanks are ignored; values beyond 64 bits
// are held at the nearest limit.
std::optional<int64_t> tryParseInt(std::optional<std::string_view> text);

}  // namespace data_module
