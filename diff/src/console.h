#pragma once

#include <string_view>

namespace diff {

// One message per line, flushed at once: the runner reads the console of a hidden
// process, and a crash must not swallow the last line.
void PrintOut(std::string_view line);
void PrintErr(std::string_view line);

}  // namespace diff
