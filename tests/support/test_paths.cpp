/*
 * Finds the source and build folders, each from an environment variable or else a default built in
 * as a macro. The font path hangs off the build folder and moves with it.
 */
#include "tests/support/test_paths.h"

#include <cstdlib>

namespace pavu_test {

namespace {
std::filesystem::path fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return (value && *value) ? std::filesystem::path(value) : std::filesystem::path(fallback);
}
}  // namespace

std::filesystem::path sourceDir() {
    return fromEnvironment("PAVU_SOURCE_DIR", PAVU_SOURCE_DIR_DEFAULT);
}
std::filesystem::path binaryDir() {
    return fromEnvironment("PAVU_BINARY_DIR", PAVU_BINARY_DIR_DEFAULT);
}
std::filesystem::path shippedFont() {
    return binaryDir() / "dist" / "data" / "assets" / "fonts" / "Inter-Regular.ttf";
}

}  // namespace pavu_test
