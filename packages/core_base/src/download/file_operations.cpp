#include "core_base/src/download/file_operations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unzip.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace core_module {

namespace {

// The entry's path below the folder, or empty when it would leave it.
QString safeEntryPath(QString name) {
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name[1] == QLatin1Char(':'))) return {};
    for (const auto& part : name.split(QLatin1Char('/'))) {
        if (part == QLatin1String("..")) return {};
    }
    return name;
}

// Copies beside the destination first and renames over it, so a copy that fails part-way (a
// full disk) leaves the old file whole: the target may be a database the next start opens.
bool replaceFileByCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path stagedName = ".";
    stagedName += to.filename();
    stagedName += ".pavu-copy";
    const fs::path staged = to.parent_path() / stagedName;
    fs::copy_file(from, staged, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(staged, to, ec);
    if (!ec) return true;
    fs::remove(staged, ec);
    return false;
}

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

struct UnzipEntry {
    QString name;
    QString relative;   // empty: it would leave the folder
    uint64_t size = 0;  // as the archive declares it
    bool isLink = false;
};

std::optional<UnzipEntry> readUnzipEntry(void* zip) {
    unz_file_info64 info{};
    QByteArray rawName(4096, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, rawName.data(), rawName.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    rawName.truncate(static_cast<int>(qstrnlen(rawName.constData(), rawName.size())));
    UnzipEntry entry;
    // Bit 11: the name is UTF-8; older archivers wrote the local code page.
    entry.name = (info.flag & (1u << 11)) ? QString::fromUtf8(rawName) : QString::fromLocal8Bit(rawName);
    entry.relative = safeEntryPath(entry.name);
    entry.size = info.uncompressed_size;
    // A Unix archiver keeps the file mode in the high half of the external attributes.
    constexpr unsigned long kUnixHost = 3;
    constexpr unsigned long kTypeMask = 0170000;
    constexpr unsigned long kLinkType = 0120000;
    entry.isLink = (info.version >> 8) == kUnixHost && ((info.external_fa >> 16) & kTypeMask) == kLinkType;
    return entry;
}

// What one extraction made, removed again when it fails: no half-unpacked package stays behind.
struct UnzipCleanup {
    std::vector<QString> files;
    std::vector<QString> folders;  // in the order they were made

    void rememberMissingFolders(const QString& folder) {
        std::vector<QString> missing;
        for (QFileInfo at(folder); !at.exists() && !at.absoluteFilePath().isEmpty();
             at = QFileInfo(at.absolutePath())) {
            missing.push_back(at.absoluteFilePath());
            if (at.absolutePath() == at.absoluteFilePath()) break;
        }
        folders.insert(folders.end(), missing.rbegin(), missing.rend());
    }

    Either<QString, QString> fail(QString error) const {
        for (const auto& file : files) QFile::remove(file);
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) QDir().rmdir(*it);
        return Left(std::move(error));
    }
};

// Writes the current entry; never more than it declared, nor past the cap of the whole package.
Either<QString, std::monostate> unzipCurrentEntry(void* zip, const UnzipEntry& entry, const QString& path,
                                                  uint64_t cap, uint64_t& written) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Left("cannot write " + path);
    if (unzOpenCurrentFile(zip) != UNZ_OK) return Left("cannot read " + entry.name);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    uint64_t entryWritten = 0;
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buffer.data(), buffer.size())) > 0) {
        entryWritten += uint64_t(n);
        written += uint64_t(n);
        if (entryWritten > entry.size || written > cap) {
            unzCloseCurrentFile(zip);
            return Left("entry larger than declared: " + entry.name);
        }
        if (file.write(buffer.constData(), n) != n) {
            unzCloseCurrentFile(zip);
            return Left("cannot write " + path);
        }
    }
    // Closing checks the CRC of what was read.
    const int closed = unzCloseCurrentFile(zip);
    if (n < 0 || closed != UNZ_OK) return Left("damaged entry " + entry.name);
    if (!file.flush()) return Left("cannot write " + path);
    return Right(std::monostate{});
}

// Whether the current entry begins with `head`; reads no more than that.
bool unzipEntryBeginsWith(void* zip, const QByteArray& head) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    QByteArray first(head.size(), '\0');
    int have = 0;
    while (have < first.size()) {
        const int n = unzReadCurrentFile(zip, first.data() + have, first.size() - have);
        if (n <= 0) break;
        have += n;
    }
    unzCloseCurrentFile(zip);
    return have == first.size() && first == head;
}

// The refusal of an archive by the caller's limits, read before anything is written.
std::optional<QString> unzipLimitsRefusal(void* zip, const std::vector<UnzipEntry>& entries,
                                          uint64_t declared, const UnzipLimits& limits) {
    if (limits.maxTotalBytes && declared > *limits.maxTotalBytes)
        return QStringLiteral("the package unpacks to %1 bytes, at most %2 are allowed")
            .arg(declared)
            .arg(*limits.maxTotalBytes);
    for (const auto& entry : entries) {
        if (limits.acceptsEntry && !limits.acceptsEntry(entry.relative))
            return "entry not allowed in the package: " + entry.name;
    }
    if (limits.requiredHead.isEmpty()) return std::nullopt;
    int status = unzGoToFirstFile(zip);
    for (const auto& entry : entries) {
        if (status != UNZ_OK) return QStringLiteral("damaged zip file");
        if (!entry.relative.endsWith(QLatin1Char('/')) && !unzipEntryBeginsWith(zip, limits.requiredHead))
            return entry.name + " is not of the package's file kind";
        status = unzGoToNextFile(zip);
    }
    return std::nullopt;
}

}  // namespace

Either<QString, QString> unzipToDirectory(const QString& zipFile, const QString& folder,
                                          const UnzipLimits& limits) {
    namespace fs = std::filesystem;
    std::unique_ptr<void, ZipCloser> zip(unzOpen64(QFile::encodeName(zipFile).constData()));
    if (!zip) return Left("cannot open " + zipFile + " as a zip file");

    // Everything is checked before the first byte is written: names, links and the total size.
    std::vector<UnzipEntry> entries;
    uint64_t declared = 0;
    int status = unzGoToFirstFile(zip.get());
    for (; status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
        auto entry = readUnzipEntry(zip.get());
        if (!entry) return Left(QStringLiteral("cannot read an entry of ") + zipFile);
        if (entry->relative.isEmpty()) return Left("entry outside the folder: " + entry->name);
        if (entry->isLink) return Left("link entry: " + entry->name);
        declared = entry->size > std::numeric_limits<uint64_t>::max() - declared
                       ? std::numeric_limits<uint64_t>::max()
                       : declared + entry->size;
        entries.push_back(std::move(*entry));
        if (limits.maxEntries && entries.size() > *limits.maxEntries)
            return Left(
                QStringLiteral("the package has more than the %1 entries allowed").arg(*limits.maxEntries));
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) return Left("damaged zip file " + zipFile);
    if (auto refused = unzipLimitsRefusal(zip.get(), entries, declared, limits)) return Left(*refused);
    const uint64_t cap = declared > std::numeric_limits<uint64_t>::max() - limits.margin
                             ? std::numeric_limits<uint64_t>::max()
                             : declared + limits.margin;

    const QDir out(folder);
    UnzipCleanup cleanup;
    cleanup.rememberMissingFolders(folder);
    if (!out.mkpath(QStringLiteral("."))) return cleanup.fail("cannot create " + folder);
    std::error_code ec;
    const auto space = fs::space(fs::path(QFile::encodeName(folder).toStdString()), ec);
    if (ec) return cleanup.fail("cannot read the free space of " + folder);
    const uint64_t available = limits.availableBytes ? *limits.availableBytes : uint64_t(space.available);
    if (cap > available)
        return cleanup.fail(
            QStringLiteral("the package unpacks to %1 bytes, %2 are free").arg(declared).arg(available));

    uint64_t written = 0;
    status = unzGoToFirstFile(zip.get());
    for (const auto& entry : entries) {
        if (status != UNZ_OK) return cleanup.fail("damaged zip file " + zipFile);
        const QString path = out.filePath(entry.relative);
        if (entry.relative.endsWith(QLatin1Char('/'))) {
            cleanup.rememberMissingFolders(path);
            if (!out.mkpath(entry.relative)) return cleanup.fail("cannot create " + path);
        } else {
            const QString parent = QFileInfo(path).absolutePath();
            cleanup.rememberMissingFolders(parent);
            if (!QDir().mkpath(parent)) return cleanup.fail("cannot create the folder of " + path);
            cleanup.files.push_back(path);
            auto copied = unzipCurrentEntry(zip.get(), entry, path, cap, written);
            if (copied.isLeft()) return cleanup.fail(copied.left());
        }
        status = unzGoToNextFile(zip.get());
    }
    return Right(folder);
}

Either<QString, std::monostate> copyDirectory(const QString& target, const QString& source) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path to = QFile::encodeName(target).toStdString();
    fs::create_directories(to, ec);
    if (ec) return Left("cannot create " + target);
    const fs::path from = QFile::encodeName(source).toStdString();
    fs::directory_iterator it(from, ec);
    if (ec) return Left("cannot list " + source);
    for (const auto& entry : it) {
        const fs::path destination = to / entry.path().filename();
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            auto copied = copyDirectory(QFile::decodeName(destination.c_str()),
                                        QFile::decodeName(entry.path().c_str()));
            if (copied.isLeft()) return copied;
        } else if (entry.is_regular_file(ec)) {
            if (!replaceFileByCopy(entry.path(), destination))
                return Left("cannot copy " + QFile::decodeName(entry.path().c_str()));
        }
    }
    return Right(std::monostate{});
}

}  // namespace core_module
