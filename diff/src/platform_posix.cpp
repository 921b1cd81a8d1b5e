#include "diff/src/platform.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "diff/src/fatal_error.h"

namespace fs = std::filesystem;

namespace diff {
namespace {

std::string SystemMessage(int error) {
    return std::generic_category().message(error);
}

std::vector<char> Template(const fs::path& folder, const std::string& name) {
    const std::string text = (folder / name).string();
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

}  // namespace

// POSIX names are bytes; nothing to convert.
fs::path ToFsPath(const std::string& narrow) {
    return fs::path(narrow);
}
std::string ToNarrow(const fs::path& path) {
    return path.string();
}

// fopen opens a folder for reading here, where Windows refuses it; refuse it alike so a
// folder named as a file fails at the open, not at the first read.
std::FILE* OpenFile(const fs::path& path, const char* mode) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    struct stat status;
    if (file && ::fstat(::fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

fs::path TempFolder() {
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec);
    if (ec) throw FatalError("Cannot find the temporary folder: " + ec.message());
    return folder;
}

FileIdentity QueryIdentity(const fs::path& path, std::error_code& ec) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        ec.assign(errno, std::generic_category());
        return {};
    }
    ec.clear();
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

fs::path CreateUniqueFile(const fs::path& folder, const std::string& prefix, const std::string& suffix) {
    auto name = Template(folder, prefix + "-XXXXXX" + suffix);
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        throw FatalError("Cannot create temporary file in " + folder.string() + ": " + SystemMessage(errno));
    }
    ::close(fd);
    return fs::path(name.data());
}

// umask can only be read by setting it; the tool has no other thread to race with.
void SetPlainFolderMode(const fs::path& folder, std::error_code& ec) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(folder.c_str(), 0777 & ~mask) != 0) {
        ec.assign(errno, std::generic_category());
    } else {
        ec.clear();
    }
}

fs::path CreateUniqueFolder(const fs::path& parent, const std::string& prefix) {
    auto name = Template(parent, prefix + "-XXXXXX");
    if (::mkdtemp(name.data()) == nullptr) {
        throw FatalError("Cannot create folder in " + parent.string() + ": " + SystemMessage(errno));
    }
    return fs::path(name.data());
}

}  // namespace diff
