#include "data_module/src/sync_worker/unzip_offline_package_handler.h"

#include "core_base/src/download/file_operations.h"
#include "data_module/src/sync_worker/sync_file_paths.h"
#include "data_module/src/sync_worker/sync_log.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_storage_kit/src/private_files.h"

#include <QCoro/QCoroFuture>
#include <QRegularExpression>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
        ec = zq_storage_kit::makePrivateFolder(folder);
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

// Beside the databases while a package's files are copied over them, naming the zip and the
// scratch folder: a kill leaves it, and the next start frees what the copy left and tells that the
// data from before is kept. Its first line is the step: "copying", or "installed" once the new
// files are in place (only the zip and the scratch folder are left then).
constexpr const char* kOfflineInstallMark = ".offline-package-install";
constexpr const char* kOfflineStagedSuffix = ".offline-copy";
constexpr const char* kOfflineCopying = "copying";
constexpr const char* kOfflineInstalled = "installed";

// The targets whose install runs in this process: their mark is no leftover.
struct OfflineInstallsUnderWay {
    std::mutex mutex;
    std::set<fs::path> targets;
};
OfflineInstallsUnderWay& offlineInstallsUnderWay() {
    static OfflineInstallsUnderWay underWay;
    return underWay;
}

// Holds the target as under way for as long as it lives.
class OfflineInstallUnderWay {
public:
    explicit OfflineInstallUnderWay(fs::path target) : target_(std::move(target)) {
        std::lock_guard lock(offlineInstallsUnderWay().mutex);
        offlineInstallsUnderWay().targets.insert(target_);
    }
    ~OfflineInstallUnderWay() {
        std::lock_guard lock(offlineInstallsUnderWay().mutex);
        offlineInstallsUnderWay().targets.erase(target_);
    }
    OfflineInstallUnderWay(const OfflineInstallUnderWay&) = delete;
    OfflineInstallUnderWay& operator=(const OfflineInstallUnderWay&) = delete;

private:
    fs::path target_;
};

bool offlineInstallIsUnderWay(const fs::path& target) {
    std::lock_guard lock(offlineInstallsUnderWay().mutex);
    return offlineInstallsUnderWay().targets.contains(target);
}

struct OfflineInstallMark {
    std::string step;
    fs::path zip;
    fs::path scratch;
};

std::optional<std::string> writeOfflineInstallMark(const fs::path& target, const char* step,
                                                   const fs::path& zip, const fs::path& scratch) {
    if (const auto error = zq_storage_kit::makePrivateFolder(target))
        return "cannot create " + syncPathText(target) + ": " + error.message();
    const auto text = std::string(step) + "\n" + syncPathText(zip) + "\n" + syncPathText(scratch) + "\n";
    if (const auto error = zq_storage_kit::writePrivateFile(target / kOfflineInstallMark, text))
        return "cannot write " + syncPathText(target / kOfflineInstallMark) + ": " + error.message();
    return std::nullopt;
}

std::optional<OfflineInstallMark> readOfflineInstallMark(const fs::path& target) {
    std::ifstream in(target / kOfflineInstallMark, std::ios::binary);
    if (!in) return std::nullopt;
    OfflineInstallMark mark;
    std::string zip;
    std::string scratch;
    std::getline(in, mark.step);
    std::getline(in, zip);
    std::getline(in, scratch);
    mark.zip = syncPathOf(zip);
    mark.scratch = syncPathOf(scratch);
    return mark;
}

// Removes the files staged beside the target's databases; answers the bytes freed.
std::uintmax_t removeOfflineStagedFiles(const fs::path& target) {
    std::uintmax_t freed = 0;
    std::vector<fs::path> staged;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && it->path().filename().string().ends_with(kOfflineStagedSuffix))
            staged.push_back(it->path());
    }
    for (const auto& file : staged) {
        std::error_code gone;
        const auto size = fs::file_size(file, gone);
        if (fs::remove(file, gone) && !gone) freed += size;
    }
    return freed;
}

// The size of a file or a folder's files; 0 for what does not read.
std::uintmax_t offlinePackageBytes(const fs::path& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return fs::file_size(path, ec);
    std::uintmax_t bytes = 0;
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind)) bytes += it->file_size(kind);
    }
    return bytes;
}

// Copies every file of the package beside its place in the target, then renames each over the old
// one: a kill or a failure during the long copy leaves the old databases whole, and what it copied
// goes.
std::optional<std::string> copyOfflinePackageOver(const fs::path& scratch, const fs::path& target) {
    std::vector<std::pair<fs::path, fs::path>> staged;
    const auto unstage = [&staged] {
        for (const auto& [file, place] : staged) {
            std::error_code ec;
            fs::remove(file, ec);
        }
    };
    std::error_code ec;
    for (fs::recursive_directory_iterator it(scratch, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
        const fs::path place = target / it->path().lexically_relative(scratch);
        fs::path file = place;
        file += kOfflineStagedSuffix;
        std::error_code copied;
        copied = zq_storage_kit::makePrivateFolder(place.parent_path());
        if (!copied) fs::copy_file(it->path(), file, fs::copy_options::overwrite_existing, copied);
        // the databases of the shop: the copy is the owner's alone whatever the unpacked mode
        if (!copied) copied = zq_storage_kit::narrowPrivateFile(file);
        staged.emplace_back(file, place);
        if (copied) {
            unstage();
            return "cannot copy " + syncPathText(it->path()) + ": " + copied.message();
        }
    }
    if (ec) {
        unstage();
        return "cannot list " + syncPathText(scratch) + ": " + ec.message();
    }
    for (const auto& [file, place] : staged) {
        fs::rename(file, place, ec);
        if (ec) {
            unstage();
            return "cannot replace " + syncPathText(place) + ": " + ec.message();
        }
    }
    return std::nullopt;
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
    if (auto marked = writeOfflineInstallMark(target, kOfflineCopying, zip, scratch)) {
        step.error = std::move(marked);
        return step;
    }
    std::error_code ec;
    if (auto failed = copyOfflinePackageOver(scratch, target)) {
        fs::remove(target / kOfflineInstallMark, ec);
        step.error = std::move(failed);
        return step;
    }
    if (writeOfflineInstallMark(target, kOfflineInstalled, zip, scratch))
        fs::remove(target / kOfflineInstallMark, ec);
    fs::remove(zip, ec);
    if (ec) {
        step.error = "cannot delete " + syncPathText(zip) + ": " + ec.message();
        return step;
    }
    fs::remove_all(scratch, ec);
    if (ec) {
        step.error = "cannot delete " + syncPathText(scratch) + ": " + ec.message();
        return step;
    }
    fs::remove(target / kOfflineInstallMark, ec);
    return step;
}

// What an install cut short by a kill left in the target: the staged files, then the zip and the
// scratch folder its mark names (only names a package's own can have), then the mark.
std::optional<CutOfflineInstall> finishCutOfflineInstallAt(const fs::path& target) {
    if (offlineInstallIsUnderWay(target)) return std::nullopt;
    zq_storage_kit::removePrivateWriteLeftovers(target / kOfflineInstallMark);
    const auto mark = readOfflineInstallMark(target);
    if (!mark) return std::nullopt;
    CutOfflineInstall cut;
    cut.target = target;
    cut.oldDataKept = mark->step != kOfflineInstalled;
    cut.freedBytes = removeOfflineStagedFiles(target);
    std::error_code ec;
    if (mark->zip.extension() == ".zip") {
        const auto bytes = offlinePackageBytes(mark->zip);
        if (fs::remove(mark->zip, ec)) cut.freedBytes += bytes;
    }
    if (mark->scratch.filename().string().ends_with("_unzip")) {
        const auto bytes = offlinePackageBytes(mark->scratch);
        if (fs::remove_all(mark->scratch, ec) > 0) cut.freedBytes += bytes;
    }
    fs::remove(target / kOfflineInstallMark, ec);
    return cut;
}

// A package holds the enterprise's and the store's database files (at its top or in a folder
// named by a number), nothing else.
constexpr std::size_t kOfflinePackageMaxEntries = 16;

bool offlinePackageHoldsEntry(const QString& relative) {
    static const QRegularExpression kDatabaseName(
        QStringLiteral("^([0-9]+/)?((enterprise|store)_[0-9]+\\.db)?$"));
    return !relative.isEmpty() && kDatabaseName.match(relative).hasMatch();
}

void logCutOfflineInstall(const CutOfflineInstall& cut) {
    logError(std::string(cut.oldDataKept ? "离线包安装被中断, 保留旧数据: " : "离线包安装后的残留已清理: ") +
                 syncPathText(cut.target) + ", " + std::to_string(cut.freedBytes) + " bytes freed",
             {.upload = true});
}

}  // namespace

std::optional<CutOfflineInstall> finishCutOfflineInstall(const std::filesystem::path& target) {
    return finishCutOfflineInstallAt(target);
}

QCoro::Task<int64_t> OfflinePackageCutRefreshQueryHandler::handle(
    OfflinePackageCutRefreshQueryMessage message) {
    const fs::path root = syncPathOf(message.databasesDir);
    const auto finish = [root] {
        std::vector<CutOfflineInstall> found;
        std::error_code ec;
        for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code kind;
            if (!it->is_directory(kind)) continue;
            if (auto cut = finishCutOfflineInstallAt(it->path())) found.push_back(std::move(*cut));
        }
        return found;
    };
    auto finishing = QtConcurrent::run(finish);
    const std::vector<CutOfflineInstall> cuts = co_await finishing;
    int64_t kept = 0;
    for (const auto& cut : cuts) {
        logCutOfflineInstall(cut);
        kept += cut.oldDataKept ? 1 : 0;
    }
    co_return kept;
}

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
    // what an earlier install of the same folder left when it was killed goes before this one
    auto finishingCut = QtConcurrent::run(&finishCutOfflineInstallAt, target);
    if (const std::optional<CutOfflineInstall> cut = co_await finishingCut) logCutOfflineInstall(*cut);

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

    const OfflineInstallUnderWay underWay(target);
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
