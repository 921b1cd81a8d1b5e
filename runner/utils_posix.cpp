#include "runner/utils.h"

#include <QString>

const char* const kProductVersion = PAVU_PRODUCT_VERSION;

namespace {
std::vector<std::string>& startArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}
}  // namespace

std::filesystem::path GetExeDirectory() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : program.parent_path();
}

int32_t GetBuildNumber() {
    return ParseBuildNumber(kProductVersion);
}

void SetCommandLineArguments(int argc, char** argv) {
    startArguments().assign(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::vector<std::string> GetCommandLineArguments() {
    return startArguments();
}

// Standard output and error are the process's own here; there is no console to open.
void CreateAndAttachConsole() {}

NativeText NativeTextFromUtf8(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdString();
}
