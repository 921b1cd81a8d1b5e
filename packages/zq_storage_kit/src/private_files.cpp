/*
 * Creates and replaces files and folders that only their owner may open, with one implementation
 * for Windows and one for POSIX systems. On POSIX, small helpers report errno as std::error_code,
 * and the public functions combine them: look at what exists, create what is missing with a narrow
 * mode, and strip wider modes from existing files. writePrivateFile never writes into the target
 * itself; it fills a temporary neighbour and renames it, and removePrivateWriteLeftovers
 * recognises such neighbours by name when a write was cut short. No state is kept between calls.
 */
#include "zq_storage_kit/src/private_files.h"

#ifdef _WIN32
#include <QSaveFile>
#include <QString>

#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#endif

namespace zq_storage_kit {

namespace fs = std::filesystem;

namespace {

// "<name>." and the six letters or digits the temporary file's template is filled with.
bool privateFilesIsWriteLeftover(const std::string& candidate, const std::string& name) {
    constexpr std::size_t kFilled = 6;
    // For the name "a.json" a candidate needs 6 + 1 + 6 = 13 characters: "a.json.Ab12Cd" passes,
    // "a.json.tmp" fails. The length check also ensures that the loop below sees exactly the six
    // filled characters.
    if (candidate.size() != name.size() + 1 + kFilled || !candidate.starts_with(name + ".")) return false;
    for (std::size_t i = name.size() + 1; i < candidate.size(); ++i) {
        const char c = candidate[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

int removePrivateWriteLeftovers(const fs::path& file) {
    // A bare file name has an empty parent path, which cannot be iterated; "." stands for the
    // current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string name = file.filename().string();
    int removed = 0;
    std::error_code error;
    // The error_code forms keep the scan from throwing. A missing folder ends it at once with 0,
    // and a failure midway ends it with the count so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // is_regular_file follows links, so a link to a regular file has to be excluded
        // separately.
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        if (!privateFilesIsWriteLeftover(it->path().filename().string(), name)) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

#ifdef _WIN32

std::error_code makePrivateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return error;
}

std::error_code makePrivateFile(const fs::path& file) {
    std::error_code error;
    // Returns in both cases: with an empty error when the file exists, with the real one when that
    // could not be found out.
    if (fs::exists(file, error) || error) return error;
    // Append mode creates the file but does not truncate one that appeared since the check.
    std::ofstream created(file, std::ios::binary | std::ios::app);
    return created ? std::error_code() : std::make_error_code(std::errc::io_error);
}

std::error_code narrowPrivateFile(const fs::path&) {
    return {};
}

std::error_code writePrivateFile(const fs::path& file, std::string_view bytes) {
    if (auto error = makePrivateFolder(file.parent_path())) return error;
    QSaveFile out(QString::fromStdU16String(file.u16string()));
    if (!out.open(QIODevice::WriteOnly)) return std::make_error_code(std::errc::io_error);
    const auto size = static_cast<qint64>(bytes.size());
    // Until commit() the target keeps its old content; a short write skips the commit, and
    // QSaveFile then discards its temporary file.
    if (out.write(bytes.data(), size) != size || !out.commit())
        return std::make_error_code(std::errc::io_error);
    return {};
}

#else

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
constexpr mode_t kOthersBits = 0077;

std::error_code privateFilesErrno(int error) {
    // The generic category makes these values comparable with std::errc, which makePrivateFile and
    // narrowPrivateFile rely on to recognise a missing file.
    return {error, std::generic_category()};
}

// Only the group's and others' bits go: a read-only file stays read-only.
std::error_code privateFilesNarrow(const fs::path& path, const struct stat& status) {
    if ((status.st_mode & kOthersBits) == 0) return {};
    // The mask 07777 drops the file type bits that st_mode also carries. Mode 0644 becomes 0600,
    // and 0444 becomes 0400.
    if (::chmod(path.c_str(), status.st_mode & 07777 & ~kOthersBits) != 0) return privateFilesErrno(errno);
    return {};
}

std::error_code privateFilesNarrowExisting(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return privateFilesErrno(errno);
    return privateFilesNarrow(path, status);
}

// Missing folders are made 0700 (mkdir's mode can only lose bits to the umask, so no other
// account ever sees them open); folders that exist are left as they are.
std::error_code privateFilesCreateFolders(const fs::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode) ? std::error_code() : std::make_error_code(std::errc::not_a_directory);
    if (errno != ENOENT) return privateFilesErrno(errno);
    const fs::path parent = folder.parent_path();
    // Recursion ends at the first existing ancestor. A relative name such as "a" has an empty
    // parent, and the root is its own parent; without these two checks the call would repeat or
    // look up an empty path.
    if (!parent.empty() && parent != folder) {
        if (auto error = privateFilesCreateFolders(parent)) return error;
    }
    if (::mkdir(folder.c_str(), kFolderMode) != 0) {
        // Another process may have made the folder between stat and mkdir; that counts as success.
        if (errno == EEXIST) return {};
        return privateFilesErrno(errno);
    }
    // a umask that takes the owner's own bits would leave a folder we cannot use
    if (::chmod(folder.c_str(), kFolderMode) != 0) return privateFilesErrno(errno);
    return {};
}

// A rename changes the folder's entries, not the file's data, so the folder needs its own fsync
// for the new name to survive a power loss.
std::error_code privateFilesSyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return privateFilesErrno(errno);
    const bool synced = ::fsync(fd) == 0;
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    ::close(fd);
    return synced ? std::error_code() : privateFilesErrno(error);
}

std::error_code privateFilesWriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write() may take fewer bytes than offered: if 4 of 10 are taken, the next round offers
        // the remaining 6 from offset 4.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return privateFilesErrno(errno);
        // Without progress the loop would never end, so zero bytes is reported as a full disk.
        if (n == 0) return privateFilesErrno(ENOSPC);
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the caller renames the file, or a crash could leave the
    // new name with incomplete content.
    if (::fsync(fd) != 0) return privateFilesErrno(errno);
    return {};
}

}  // namespace

std::error_code makePrivateFolder(const fs::path& folder) {
    if (folder.empty()) return std::make_error_code(std::errc::invalid_argument);
    if (auto error = privateFilesCreateFolders(folder)) return error;
    // A folder just created is 0700 already; this step matters for one that existed with wider
    // rights.
    return privateFilesNarrowExisting(folder);
}

std::error_code makePrivateFile(const fs::path& file) {
    // The second round serves one race: the file was absent when looked at but existed when O_EXCL
    // tried to create it. Any outcome other than "no such file", success included, returns from
    // the first statement.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (auto error = privateFilesNarrowExisting(file); error != std::errc::no_such_file_or_directory)
            return error;
        // Created with its mode: open(2) applies it before anyone else can open the file.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
        if (fd < 0) {
            if (errno == EEXIST) continue;  // made meanwhile: narrow that one
            return privateFilesErrno(errno);
        }
        // The umask may have removed owner bits at creation; fchmod sets exactly 0600.
        const bool exact = ::fchmod(fd, kFileMode) == 0;
        const int error = errno;
        ::close(fd);
        return exact ? std::error_code() : privateFilesErrno(error);
    }
    return std::make_error_code(std::errc::file_exists);
}

std::error_code narrowPrivateFile(const fs::path& file) {
    const auto error = privateFilesNarrowExisting(file);
    return error == std::errc::no_such_file_or_directory ? std::error_code() : error;
}

std::error_code writePrivateFile(const fs::path& file, std::string_view bytes) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (auto error = privateFilesCreateFolders(folder)) return error;
    // The template lies in the target's own folder because rename() cannot cross file systems.
    std::string temporary = file.string() + ".XXXXXX";
    // mkostemp creates the file 0600 whatever the umask
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return privateFilesErrno(errno);
    auto error = privateFilesWriteAll(fd, bytes);
    if (!error && ::fchmod(fd, kFileMode) != 0) error = privateFilesErrno(errno);
    // close() runs whatever happened before, but its error is kept only if no earlier one is there
    // to report.
    if (::close(fd) != 0 && !error) error = privateFilesErrno(errno);
    if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) error = privateFilesErrno(errno);
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    return privateFilesSyncFolder(folder);
}

#endif

}  // namespace zq_storage_kit
