#include "diff/src/console.h"

#include <cstdio>

namespace diff {
namespace {

void PrintLine(std::FILE* stream, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

void PrintOut(std::string_view line) {
    PrintLine(stdout, line);
}
void PrintErr(std::string_view line) {
    PrintLine(stderr, line);
}

}  // namespace diff
