#pragma once

#include <filesystem>

namespace pavu_test {

// The source tree (for seed and fixture files) and the build tree (for built programs).
std::filesystem::path sourceDir();
std::filesystem::path binaryDir();

}  // namespace pavu_test
