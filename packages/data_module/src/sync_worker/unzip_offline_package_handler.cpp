#include "data_module/src/sync_worker/unzip_offline_package_handler.h"

#include "core_base/src/download/file_operations.h"
#include "data_module/src/sync_worker/sync_file_paths.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "zq_database_kit/src/database/database.h"

#include <QCoro/QCoroFuture>
#include <QRegularExpression>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace data_module {

namespace {

namespace fs = std::filesystem;

// What a step on the pool thread found; the sync thread logs it, the pool thread touches nothing
// of the sync context.
struct OfflinePackageStep {
    std::vector<std::string> clearFailures;
    bool created = false;
    std::string value;
    std::optional<std::string> error;
};

UnZipOfflinePackageResult offlinePackageFailure(const char* type) {
    UnZipOfflinePackageResult result;
    result.result = "UnZipOfflinePackageFailure";
    result.type = std::string(type);
    return result;
}

// Empties an existing scratch folder entry by entry (a failure on one is reported, the next is
// tried), or creates a missing one.
OfflinePackageStep prepareOfflineScratch(fs::path folder) {
    OfflinePackageStep step;
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) step.error = "cannot create " + syncPathText(folder) + ": " + ec.message();
        step.created = true;
        return step;
    }
    fs::directory_iterator it(folder, ec);
    if (ec) {
        step.error = "cannot list " + syncPathText(folder) + ": " + ec.message();
        return step;
    }
    std::vector<fs::path> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) entries.push_back(it->path());
    for (const auto& entry : entries) {
        std::error_code removed;
        fs::remove_all(entry, removed);
        if (removed) step.clearFailures.push_back(syncPathText(entry) + ": " + removed.message());
    }
    return step;
}

// Reads the file in blocks; 32 lower-case hexadecimal digits.
OfflinePackageStep offlinePackageMd5(fs::path file) {
    OfflinePackageStep step;
    std::ifstream in(file, std::ios::binary);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!in || !context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        step.error = "cannot read " + syncPathText(file);
        return step;
    }
    std::vector<char> block(1 << 16);
    while (in) {
        in.read(block.data(), std::streamsize(block.size()));
        if (in.gcount() > 0) EVP_DigestUpdate(context.get(), block.data(), size_t(in.gcount()));
    }
    if (in.bad()) {
        step.error = "cannot read " + syncPathText(file);
        return step;
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    static constexpr char kHexDigits[] = "0123456789abcdef";
    for (unsigned int i = 0; i < length; ++i) {
        step.value += kHexDigits[digest[i] >> 4];
        step.value += kHexDigits[digest[i] & 0xf];
    }
    return step;
}

// A file of the package that the program will open as a database must be one: a damaged or
// foreign file would only fail later, after the old databases were replaced.
std::optional<std::string> offlinePackageDatabaseError(const fs::path& file) {
    try {
        const auto db = zq_database_kit::Database::open(file);
        const auto rows = db->rawQuery("PRAGMA quick_check");
        db->close();
        const auto verdict =
            rows.empty() || rows.front().empty() ? std::nullopt : rows.front().begin()->second.toText();
        if (verdict != std::string("ok")) return syncPathText(file) + " is a damaged database";
        return std::nullopt;
    } catch (const std::exception& e) {
        return syncPathText(file) + " is no database: " + e.what();
    }
}

std::optional<std::string> checkOfflinePackageDatabases(const fs::path& folder) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".db") continue;
        if (auto error = offlinePackageDatabaseError(it->path())) return error;
    }
    if (ec) return "cannot list " + syncPathText(folder) + ": " + ec.message();
    return std::nullopt;
}

// The zip is no use once it failed its checksum or its unpack: a retry fetches it again.
void removeOfflinePackageZip(const fs::path& zip) {
    std::error_code ec;
    fs::remove(zip, ec);
    if (ec) logError("删除离线包失败===" + syncPathText(zip) + ": " + ec.message(), {.error = ec.message()});
}

// A failed or refused install leaves no scratch folder: a kill or the next package would find it.
void removeOfflinePackageScratch(const fs::path& scratch) {
    std::error_code ec;
    fs::remove_all(scratch, ec);
    if (ec)
        logError("删除解压目录失败===" + syncPathText(scratch) + ": " + ec.message(),
                 {.error = ec.message()});
}

// Extraction, the databases checked, the copy over the target, then the zip and the scratch
// folder go.
OfflinePackageStep installOfflinePackage(fs::path zip, fs::path scratch, fs::path target, int64_t maxBytes) {
    OfflinePackageStep step;
    const auto unzipped = core_module::unzipToDirectory(QString::fromStdString(syncPathText(zip)),
                                                        QString::fromStdString(syncPathText(scratch)),
                                                        offlinePackageUnzipLimits(maxBytes));
    if (unzipped.isLeft()) {
        step.error = unzipped.left().toStdString();
        return step;
    }
    if (auto invalid = checkOfflinePackageDatabases(scratch)) {
        step.error = std::move(invalid);
        return step;
    }
    const auto copied = core_module::copyDirectory(QString::fromStdString(syncPathText(target)),
                                                   QString::fromStdString(syncPathText(scratch)));
    if (copied.isLeft()) {
        step.error = copied.left().toStdString();
        return step;
    }
    std::error_code ec;
    fs::remove(zip, ec);
    if (ec) {
        step.error = "cannot delete " + syncPathText(zip) + ": " + ec.message();
        return step;
    }
    fs::remove_all(scratch, ec);
    if (ec) step.error = "cannot delete " + syncPathText(scratch) + ": " + ec.message();
    return step;
}

// A package holds the enterprise's and the store's database files (at its top or in a folder
// named by a number), nothing else.
constexpr std::size_t kOfflinePackageMaxEntries = 16;

bool offlinePackageHoldsEntry(const QString& relative) {
    static const QRegularExpression kDatabaseName(
        QStringLiteral("^([0-9]+/)?((enterprise|store)_[0-9]+\\.db)?$"));
    return !relative.isEmpty() && kDatabaseName.match(relative).hasMatch();
}

}  // namespace

core_module::UnzipLimits offlinePackageUnzipLimits(int64_t maxBytes) {
    core_module::UnzipLimits limits;
    limits.maxTotalBytes = uint64_t(std::max<int64_t>(maxBytes, 0));
    limits.maxEntries = kOfflinePackageMaxEntries;
    limits.acceptsEntry = &offlinePackageHoldsEntry;
    limits.requiredHead = QByteArray("SQLite format 3", 16);  // with its closing zero byte
    return limits;
}

QCoro::Task<UnZipOfflinePackageResult> UnZipOfflinePackageMessageHandler::handle(
    UnZipOfflinePackageMessage message) {
    const fs::path zip = syncPathOf(message.zipPath);
    const fs::path scratch = syncPathOf(message.unzipDir);
    const fs::path target = syncPathOf(message.targetDir);
    logInfo("开始解压: " + message.zipPath);

    auto preparing = QtConcurrent::run(&prepareOfflineScratch, scratch);
    const OfflinePackageStep prepared = co_await preparing;
    for (const auto& failure : prepared.clearFailures) {
        logError("_clearDirectory 删除目录失败===" + failure, {.error = failure});
    }
    if (prepared.created && !prepared.error) logInfo("创建解压目录：" + message.unzipDir);
    if (prepared.error) {
        logError("解压文件失败===" + *prepared.error, {.error = prepared.error});
        removeOfflinePackageScratch(scratch);
        co_return offlinePackageFailure("unzipFailed");
    }

    std::error_code ec;
    if (!fs::exists(zip, ec)) {
        logInfo("解压文件不存在");
        removeOfflinePackageScratch(scratch);
        co_return offlinePackageFailure("fileNotFound");
    }
    logInfo("解压文件存在");

    auto hashing = QtConcurrent::run(&offlinePackageMd5, zip);
    const OfflinePackageStep hashed = co_await hashing;
    if (hashed.error) {
        logError("解压文件失败===" + *hashed.error, {.error = hashed.error});
        removeOfflinePackageScratch(scratch);
        co_return offlinePackageFailure("unzipFailed");
    }
    // exact text: an upper-case checksum never matches
    if (hashed.value != message.md5) {
        logInfo("文件MD5校验失败");
        removeOfflinePackageZip(zip);
        removeOfflinePackageScratch(scratch);
        co_return offlinePackageFailure("verificationFailed");
    }

    auto installing = QtConcurrent::run(&installOfflinePackage, zip, scratch, target, message.maxBytes);
    const OfflinePackageStep installed = co_await installing;
    if (installed.error) {
        logError("解压文件失败===" + *installed.error, {.error = installed.error});
        removeOfflinePackageZip(zip);
        removeOfflinePackageScratch(scratch);
        co_return offlinePackageFailure("unzipFailed");
    }
    logInfo("解压成功");
    co_return UnZipOfflinePackageResult{};
}

}  // namespace data_module
