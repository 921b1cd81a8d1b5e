#pragma once

#include <filesystem>

namespace pavu_test {

// The source tree (for seed and fixture files) and the build tree (for built programs).
std::filesystem::path sourceDir();
std::filesystem::path binaryDir();
// The fallback font the build ships in the data folder (receipts and document PDFs embed it).
std::filesystem::path shippedFont();

}  // namespace pavu_test
