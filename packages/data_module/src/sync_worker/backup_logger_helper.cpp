#include "data_module/src/sync_worker/backup_logger_helper.h"

#include "data_module/src/sync_worker/sync_file_paths.h"
#include "data_module/src/sync_worker/sync_log.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace data_module {

namespace {

namespace fs = std::filesystem;

// What the packing on the pool thread did, as the log lines the sync thread writes afterwards (the
// pool thread touches nothing of the sync context), and the failure that ends the backup.
struct BackupStep {
    std::vector<std::string> lines;
    std::optional<std::string> error;
};

bool backupPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The folder name must be plain and sit directly below the backup folder as written: "a/../x"
// names x only as text, while the system walks through a link "a" to somewhere else.
std::optional<std::string> backupTargetRefusal(const fs::path& backupFolder, const std::string& dst,
                                               const std::string& zipPath) {
    const fs::path staging = syncPathOf(dst);
    const bool inBackupFolder =
        backupPlainName(syncPathText(staging.filename())) && staging.parent_path() == backupFolder;
    if (!inBackupFolder) return "copyAndCompressionFile: dst 不在备份目录内: " + dst;
    if (zipPath != dst + ".zip") return "copyAndCompressionFile: zipPath 与 dst 不符: " + zipPath;
    return std::nullopt;
}

std::string backupErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

#ifndef _WIN32

// The backup folder as the system resolves it, once it is known to be ours: a real folder (not a
// link), owned by this account and closed to every other one.
std::optional<std::string> backupFolderRefusal(const fs::path& folder) {
    struct stat seen {};
    if (::lstat(folder.c_str(), &seen) != 0) {
        if (errno != ENOENT) return "cannot inspect " + syncPathText(folder) + ": " + backupErrnoText();
        std::error_code ec;
        fs::create_directories(folder.parent_path(), ec);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create " + syncPathText(folder) + ": " + backupErrnoText();
        if (::lstat(folder.c_str(), &seen) != 0) return "cannot inspect " + syncPathText(folder);
    }
    if (S_ISLNK(seen.st_mode)) return "备份目录是链接: " + syncPathText(folder);
    if (!S_ISDIR(seen.st_mode)) return "备份目录不是目录: " + syncPathText(folder);
    if (seen.st_uid != ::geteuid()) return "备份目录属于其他账户: " + syncPathText(folder);
    if ((seen.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return "cannot protect " + syncPathText(folder) + ": " + backupErrnoText();
    return std::nullopt;
}

std::optional<std::string> makePrivateFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0)
        return "cannot create " + syncPathText(folder) + ": " + backupErrnoText();
    return std::nullopt;
}

// A new file only this account can read; anything already there (a link too) fails it.
int openPrivateFile(const fs::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Copies a regular file, never through a link, into a new private file.
std::optional<std::string> copyPrivateFile(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return backupErrnoText();
    struct stat seen {};
    if (::fstat(in, &seen) != 0 || !S_ISREG(seen.st_mode)) {
        ::close(in);
        return "not a regular file";
    }
    const int out = openPrivateFile(to);
    if (out < 0) {
        const std::string failure = backupErrnoText();
        ::close(in);
        return failure;
    }
    std::vector<char> block(1 << 16);
    std::optional<std::string> failure;
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = backupErrnoText();
            break;
        }
        for (ssize_t written = 0; written < n && !failure;) {
            const ssize_t w = ::write(out, block.data() + written, size_t(n - written));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0)
                failure = backupErrnoText();
            else
                written += w;
        }
        if (failure) break;
    }
    ::close(in);
    if (::close(out) != 0 && !failure) failure = backupErrnoText();
    if (failure) ::unlink(to.c_str());
    return failure;
}

std::optional<std::string> createPrivateFile(const fs::path& file) {
    const int fd = openPrivateFile(file);
    if (fd < 0) return "cannot create " + syncPathText(file) + ": " + backupErrnoText();
    ::close(fd);
    return std::nullopt;
}

#else

// Windows keeps the data folder's own access list; the checks that remain are those on links.
std::optional<std::string> backupFolderRefusal(const fs::path& folder) {
    std::error_code ec;
    const auto seen = fs::symlink_status(folder, ec);
    if (fs::is_symlink(seen)) return "备份目录是链接: " + syncPathText(folder);
    if (!fs::exists(seen)) fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return "备份目录不是目录: " + syncPathText(folder);
    return std::nullopt;
}

std::optional<std::string> makePrivateFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::create_directory(folder, ec))
        return "cannot create " + syncPathText(folder) + ": " + ec.message();
    return std::nullopt;
}

std::optional<std::string> copyPrivateFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(from, ec))) return "not a regular file";
    fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) return ec.message();
    return std::nullopt;
}

std::optional<std::string> createPrivateFile(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec))) return "cannot create " + syncPathText(file) + ": exists";
    std::ofstream(file, std::ios::binary);
    return std::nullopt;
}

#endif

bool isRegularEntry(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.symlink_status(ec).type() == fs::file_type::regular;
}

// The resolved backup folder, or the reason it may not be used.
struct ResolvedBackupFolder {
    fs::path real;
    std::optional<std::string> error;
};

ResolvedBackupFolder resolveBackupFolder(const fs::path& backupFolder) {
    if (auto refusal = backupFolderRefusal(backupFolder)) return {{}, std::move(refusal)};
    std::error_code ec;
    fs::path real = fs::canonical(backupFolder, ec);
    if (ec) return {{}, "cannot resolve " + syncPathText(backupFolder) + ": " + ec.message()};
    return {std::move(real), std::nullopt};
}

// Removes what is at the path inside the resolved folder: a link as a link, a folder with
// everything below it (links inside are removed, not followed).
bool removeBackupEntry(const fs::path& path, std::error_code& ec) {
    const auto seen = fs::symlink_status(path, ec);
    if (ec || !fs::exists(seen)) {
        ec.clear();
        return false;
    }
    fs::remove_all(path, ec);
    return true;
}

void resetBackupStaging(const fs::path& staging, const std::string& dst, BackupStep& step) {
    std::error_code ec;
    if (removeBackupEntry(staging, ec)) {
        if (ec) {
            step.error = "cannot delete " + dst + ": " + ec.message();
            return;
        }
        step.lines.push_back("删除已存在的目标目录: " + dst);
        if (auto failed = makePrivateFolder(staging)) {
            step.error = *failed;
            return;
        }
        step.lines.push_back("创建日志目标目录: " + dst);
        return;
    }
    if (auto failed = makePrivateFolder(staging)) {
        step.error = *failed;
        return;
    }
    step.lines.push_back("创建目标目录: " + dst);
}

// Only regular files named log*: a link of that name would put its target into the upload.
void copyBackupLogs(const std::string& logPath, const fs::path& staging, const std::string& dst,
                    BackupStep& step) {
    const fs::path logs = syncPathOf(logPath);
    std::error_code ec;
    if (!fs::exists(logs, ec)) {
        step.lines.push_back("日志目录不存在: " + logPath);
        return;
    }
    fs::directory_iterator it(logs, ec);
    if (ec) {
        step.error = "cannot list " + logPath + ": " + ec.message();
        return;
    }
    int count = 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const auto& entry = *it;
        if (!isRegularEntry(entry) || !syncPathText(entry.path().filename()).starts_with("log")) continue;
        const std::string source = syncPathText(entry.path());
        const std::string target = syncPathText(syncPathOf(dst) / entry.path().filename());
        if (const auto failed = copyPrivateFile(entry.path(), staging / entry.path().filename())) {
            step.lines.push_back("复制单个日志文件失败: " + source + ", error: " + *failed);
            continue;
        }
        step.lines.push_back("复制日志文件: " + source + " -> " + target);
        ++count;
    }
    if (ec) {
        step.error = "cannot list " + logPath + ": " + ec.message();
        return;
    }
    step.lines.push_back("日志文件复制完成，共复制 " + std::to_string(count) + " 个文件");
}

// Only the main database file: a journal beside it stays behind. The copy's path, when made.
std::optional<fs::path> copyBackupDatabase(const std::string& dbPath, const fs::path& staging,
                                           const std::string& dst, BackupStep& step) {
    const fs::path database = syncPathOf(dbPath);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(database, ec))) {
        step.lines.push_back("数据库文件不存在: " + dbPath);
        return std::nullopt;
    }
    const fs::path target = staging / database.filename();
    if (const auto failed = copyPrivateFile(database, target)) {
        step.lines.push_back("复制数据库主文件失败: " + dbPath + ", error: " + *failed);
        return std::nullopt;
    }
    step.lines.push_back("复制数据库文件: " + dbPath + " -> " +
                         syncPathText(syncPathOf(dst) / database.filename()));
    return target;
}

struct BackupZipCloser {
    void operator()(void* zip) const {
        if (zip) zipClose(zip, nullptr);
    }
};

zip_fileinfo backupEntryInfo(const fs::path& file) {
    const QDateTime modified = QFileInfo(QString::fromStdString(syncPathText(file))).lastModified();
    zip_fileinfo info{};
    info.tmz_date.tm_sec = uInt(modified.time().second());
    info.tmz_date.tm_min = uInt(modified.time().minute());
    info.tmz_date.tm_hour = uInt(modified.time().hour());
    info.tmz_date.tm_mday = uInt(modified.date().day());
    info.tmz_date.tm_mon = uInt(modified.date().month() - 1);
    info.tmz_date.tm_year = uInt(modified.date().year());
    return info;
}

std::optional<std::string> addBackupEntry(zipFile zip, const fs::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read " + syncPathText(file);
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    const zip_fileinfo info = backupEntryInfo(file);
    constexpr uLong kUtf8Names = 1u << 11;
    if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, 0, kUtf8Names, !ec && size >= 0xffffffffu) != ZIP_OK)
        return "cannot add " + name;
    std::vector<char> block(1 << 16);
    while (in) {
        in.read(block.data(), std::streamsize(block.size()));
        const auto n = in.gcount();
        if (n > 0 && zipWriteInFileInZip(zip, block.data(), unsigned(n)) != ZIP_OK) {
            zipCloseFileInZip(zip);
            return "cannot write " + name;
        }
    }
    const bool readFailed = in.bad();
    if (zipCloseFileInZip(zip) != ZIP_OK || readFailed) return "cannot write " + name;
    return std::nullopt;
}

// Every regular file below the folder, named by its path relative to it with "/" separators. The
// archive is made private before the zip library opens it.
std::optional<std::string> writeBackupZip(const fs::path& folder, const fs::path& zipPath) {
    if (auto failed = createPrivateFile(zipPath)) return failed;
    std::unique_ptr<void, BackupZipCloser> zip(zipOpen64(zipPath.string().c_str(), APPEND_STATUS_CREATE));
    if (!zip) return "cannot create " + syncPathText(zipPath);
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!isRegularEntry(*it)) continue;
        const auto relative = it->path().lexically_relative(folder).generic_u8string();
        const auto added =
            addBackupEntry(zip.get(), it->path(), std::string(relative.begin(), relative.end()));
        if (added) return added;
    }
    if (ec) return "cannot list " + syncPathText(folder) + ": " + ec.message();
    if (zipClose(zip.release(), nullptr) != ZIP_OK) return "cannot close " + syncPathText(zipPath);
    return std::nullopt;
}

void zipBackupFolder(const fs::path& folder, const fs::path& zip, const std::string& dst,
                     const std::string& zipPath, BackupStep& step) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        step.error = "源目录不存在: " + dst;
        return;
    }
    if (fs::is_empty(folder, ec) || ec) {
        step.error = "源目录为空: " + dst;
        return;
    }
    if (removeBackupEntry(zip, ec)) {
        if (ec) {
            step.error = "压缩文件异常: " + zipPath + " error: " + ec.message();
            return;
        }
        step.lines.push_back("删除已存在的zip文件: " + zipPath);
    }
    step.lines.push_back("开始压缩: " + dst + " -> " + zipPath);
    if (const auto failed = writeBackupZip(folder, zip)) {
        // a half-written archive would be uploaded as it is by the next attempt
        fs::remove(zip, ec);
        step.error = "压缩文件异常: " + zipPath + " error: " + *failed;
        return;
    }
    const auto size = fs::file_size(zip, ec);
    if (ec) {
        step.error = "压缩文件异常: " + zipPath + " error: zip文件创建失败: " + zipPath;
        return;
    }
    step.lines.push_back("压缩完成: " + zipPath + ", 大小: " + std::to_string(size) + " bytes");
}

// The whole packing on the pool thread, on the resolved folder. The copy of the store database
// leaves the staging folder once zipped (or not): the archive is what goes up.
BackupStep packBackup(fs::path backupFolder, std::string dst, std::string logPath, std::string dbPath,
                      std::string zipPath) {
    BackupStep step;
    const auto resolved = resolveBackupFolder(backupFolder);
    if (resolved.error) {
        step.error = *resolved.error;
        return step;
    }
    const fs::path staging = resolved.real / syncPathOf(dst).filename();
    const fs::path zip = resolved.real / syncPathOf(zipPath).filename();
    resetBackupStaging(staging, dst, step);
    if (step.error) return step;
    if (!logPath.empty()) copyBackupLogs(logPath, staging, dst, step);
    if (step.error) return step;
    std::optional<fs::path> databaseCopy;
    if (!dbPath.empty()) databaseCopy = copyBackupDatabase(dbPath, staging, dst, step);
    zipBackupFolder(staging, zip, dst, zipPath, step);
    if (databaseCopy) {
        std::error_code ec;
        fs::remove(*databaseCopy, ec);
    }
    return step;
}

}  // namespace

fs::path BackupLoggerHelper::backupFolderOf(config_module::Flavor flavor) {
    return syncPathOf(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) /
           ("backup_" + config_module::name(flavor).toStdString());
}

std::optional<BackupLoggerHelper::Target> BackupLoggerHelper::targetOf(const fs::path& backupFolder,
                                                                       const std::string& uploadId) {
    if (!backupPlainName(uploadId)) return std::nullopt;
    return Target{backupFolder / syncPathOf(uploadId), backupFolder / syncPathOf(uploadId + ".zip")};
}

bool BackupLoggerHelper::removeUpload(fs::path backupFolder, std::string uploadId) {
    if (!backupPlainName(uploadId)) return false;
    std::error_code ec;
    const auto seen = fs::symlink_status(backupFolder, ec);
    if (!fs::exists(seen)) return true;
    if (!fs::is_directory(seen)) return false;  // a link is never walked through
    const fs::path real = fs::canonical(backupFolder, ec);
    if (ec) return false;
    bool clean = true;
    for (const auto& name : {uploadId + ".zip", uploadId}) {
        removeBackupEntry(real / syncPathOf(name), ec);
        clean = clean && !ec;
    }
    return clean;
}

BackupLoggerHelper::BackupLoggerHelper(fs::path backupFolder) : backupFolder_(std::move(backupFolder)) {}

QCoro::Task<bool> BackupLoggerHelper::copyAndCompressionFile(std::string dst, std::string logPath,
                                                             std::string dbPath, std::string zipPath) {
    if (dst.empty()) {
        logInfo("copyAndCompressionFile: dst 参数为空");
        co_return false;
    }
    if (zipPath.empty()) {
        logInfo("copyAndCompressionFile: zipPath 参数为空");
        co_return false;
    }
    if (const auto refusal = backupTargetRefusal(backupFolder_, dst, zipPath)) {
        logInfo(*refusal);
        co_return false;
    }
    logInfo("开始复制和压缩文件: dst=" + dst + ", zipPath=" + zipPath);
    auto packing = QtConcurrent::run(&packBackup, backupFolder_, dst, logPath, dbPath, zipPath);
    const BackupStep packed = co_await packing;
    for (const auto& line : packed.lines) logInfo(line);
    if (packed.error) {
        logError("复制备份日志数据库失败", {.error = *packed.error, .upload = true});
        co_return false;
    }
    co_return true;
}

}  // namespace data_module
