#include "data_module/src/sync_worker/backup_logger_helper.h"

#include "data_module/src/sync_worker/sync_file_paths.h"
#include "data_module/src/sync_worker/sync_log.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <zip.h>

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace data_module {

namespace {

namespace fs = std::filesystem;

// What a step on the pool thread did, as the log lines the sync thread writes afterwards (the
// pool thread touches nothing of the sync context), and the failure that ends the backup.
struct BackupStep {
    std::vector<std::string> lines;
    std::optional<std::string> error;
};

// The folder name must be plain: an upload id with ".." or a separator would pick another
// folder for the recursive delete.
std::optional<std::string> backupTargetRefusal(const fs::path& backupFolder, const std::string& dst,
                                               const std::string& zipPath) {
    const fs::path staging = syncPathOf(dst);
    const std::string name = syncPathText(staging.filename());
    const bool plainName =
        !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
    const bool inBackupFolder =
        (staging.parent_path() / "").lexically_normal() == (backupFolder / "").lexically_normal();
    if (!plainName || !inBackupFolder) return "copyAndCompressionFile: dst 不在备份目录内: " + dst;
    if (zipPath != dst + ".zip") return "copyAndCompressionFile: zipPath 与 dst 不符: " + zipPath;
    return std::nullopt;
}

BackupStep resetBackupStaging(std::string dst) {
    BackupStep step;
    const fs::path staging = syncPathOf(dst);
    std::error_code ec;
    if (fs::exists(staging, ec)) {
        fs::remove_all(staging, ec);
        if (ec)
            step.error = "cannot delete " + dst + ": " + ec.message();
        else
            step.lines.push_back("删除已存在的目标目录: " + dst);
        return step;
    }
    fs::create_directories(staging, ec);
    if (ec)
        step.error = "cannot create " + dst + ": " + ec.message();
    else
        step.lines.push_back("创建目标目录: " + dst);
    return step;
}

// After the staging folder was reset it is gone; the copies make it again.
bool ensureBackupStaging(const std::string& dst, BackupStep& step) {
    const fs::path staging = syncPathOf(dst);
    std::error_code ec;
    if (fs::exists(staging, ec)) return true;
    fs::create_directories(staging, ec);
    if (ec) {
        step.error = "cannot create " + dst + ": " + ec.message();
        return false;
    }
    step.lines.push_back("创建日志目标目录: " + dst);
    return true;
}

BackupStep copyBackupLogs(std::string logPath, std::string dst) {
    BackupStep step;
    const fs::path logs = syncPathOf(logPath);
    std::error_code ec;
    if (!fs::exists(logs, ec)) {
        step.lines.push_back("日志目录不存在: " + logPath);
        return step;
    }
    if (!ensureBackupStaging(dst, step)) return step;
    fs::directory_iterator it(logs, ec);
    if (ec) {
        step.error = "cannot list " + logPath + ": " + ec.message();
        return step;
    }
    int count = 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const auto& entry = *it;
        std::error_code kind;
        if (!entry.is_regular_file(kind) || !syncPathText(entry.path().filename()).starts_with("log"))
            continue;
        const std::string source = syncPathText(entry.path());
        const fs::path target = syncPathOf(dst) / entry.path().filename();
        std::error_code copied;
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, copied);
        if (copied) {
            step.lines.push_back("复制单个日志文件失败: " + source + ", error: " + copied.message());
            continue;
        }
        step.lines.push_back("复制日志文件: " + source + " -> " + syncPathText(target));
        ++count;
    }
    if (ec) {
        step.error = "cannot list " + logPath + ": " + ec.message();
        return step;
    }
    step.lines.push_back("日志文件复制完成，共复制 " + std::to_string(count) + " 个文件");
    return step;
}

// Only the main database file: a journal beside it stays behind.
BackupStep copyBackupDatabase(std::string dbPath, std::string dst) {
    BackupStep step;
    const fs::path database = syncPathOf(dbPath);
    std::error_code ec;
    if (!fs::exists(database, ec)) {
        step.lines.push_back("数据库文件不存在: " + dbPath);
        return step;
    }
    if (!ensureBackupStaging(dst, step)) return step;
    const fs::path target = syncPathOf(dst) / database.filename();
    fs::copy_file(database, target, fs::copy_options::overwrite_existing, ec);
    if (ec)
        step.lines.push_back("复制数据库主文件失败: " + dbPath + ", error: " + ec.message());
    else
        step.lines.push_back("复制数据库文件: " + dbPath + " -> " + syncPathText(target));
    return step;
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

// Every file below the folder, named by its path relative to it with "/" separators.
std::optional<std::string> writeBackupZip(const fs::path& folder, const fs::path& zipPath) {
    std::unique_ptr<void, BackupZipCloser> zip(zipOpen64(zipPath.string().c_str(), APPEND_STATUS_CREATE));
    if (!zip) return "cannot create " + syncPathText(zipPath);
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        const auto relative = it->path().lexically_relative(folder).generic_u8string();
        const auto added =
            addBackupEntry(zip.get(), it->path(), std::string(relative.begin(), relative.end()));
        if (added) return added;
    }
    if (ec) return "cannot list " + syncPathText(folder) + ": " + ec.message();
    if (zipClose(zip.release(), nullptr) != ZIP_OK) return "cannot close " + syncPathText(zipPath);
    return std::nullopt;
}

BackupStep zipBackupFolder(std::string dst, std::string zipPath) {
    BackupStep step;
    const fs::path folder = syncPathOf(dst);
    const fs::path zip = syncPathOf(zipPath);
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        step.error = "源目录不存在: " + dst;
        return step;
    }
    if (fs::is_empty(folder, ec) || ec) {
        step.error = "源目录为空: " + dst;
        return step;
    }
    if (fs::exists(zip, ec)) {
        fs::remove(zip, ec);
        if (ec) {
            step.error = "压缩文件异常: " + zipPath + " error: " + ec.message();
            return step;
        }
        step.lines.push_back("删除已存在的zip文件: " + zipPath);
    }
    step.lines.push_back("开始压缩: " + dst + " -> " + zipPath);
    if (const auto failed = writeBackupZip(folder, zip)) {
        // a half-written archive would be uploaded as it is by the next attempt
        fs::remove(zip, ec);
        step.error = "压缩文件异常: " + zipPath + " error: " + *failed;
        return step;
    }
    const auto size = fs::file_size(zip, ec);
    if (ec) {
        step.error = "压缩文件异常: " + zipPath + " error: zip文件创建失败: " + zipPath;
        return step;
    }
    step.lines.push_back("压缩完成: " + zipPath + ", 大小: " + std::to_string(size) + " bytes");
    return step;
}

// Writes the step's lines; its failure goes on as an exception to the one error line.
void finishBackupStep(const BackupStep& step) {
    for (const auto& line : step.lines) logInfo(line);
    if (step.error) throw std::runtime_error(*step.error);
}

}  // namespace

fs::path BackupLoggerHelper::backupFolderOf(config_module::Flavor flavor) {
    return syncPathOf(QDir::tempPath().toStdString()) /
           ("backup_" + config_module::name(flavor).toStdString());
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
    try {
        logInfo("开始复制和压缩文件: dst=" + dst + ", zipPath=" + zipPath);
        auto resetting = QtConcurrent::run(&resetBackupStaging, dst);
        const BackupStep reset = co_await resetting;
        finishBackupStep(reset);
        if (!logPath.empty()) {
            auto copyingLogs = QtConcurrent::run(&copyBackupLogs, logPath, dst);
            const BackupStep logs = co_await copyingLogs;
            finishBackupStep(logs);
        }
        if (!dbPath.empty()) {
            auto copyingDatabase = QtConcurrent::run(&copyBackupDatabase, dbPath, dst);
            const BackupStep database = co_await copyingDatabase;
            finishBackupStep(database);
        }
        auto zipping = QtConcurrent::run(&zipBackupFolder, dst, zipPath);
        const BackupStep zipped = co_await zipping;
        finishBackupStep(zipped);
    } catch (const std::exception& e) {
        logError("复制备份日志数据库失败", {.error = std::string(e.what()), .upload = true});
        co_return false;
    }
    co_return true;
}

}  // namespace data_module
