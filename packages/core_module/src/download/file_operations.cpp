#include "core_module/src/download/file_operations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unzip.h>

#include <filesystem>
#include <memory>
#include <system_error>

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

}  // namespace

Either<QString, QString> unzipToDirectory(const QString& zipFile, const QString& folder) {
    std::unique_ptr<void, ZipCloser> zip(unzOpen64(QFile::encodeName(zipFile).constData()));
    if (!zip) return Left("cannot open " + zipFile + " as a zip file");
    const QDir out(folder);
    if (!out.mkpath(QStringLiteral("."))) return Left("cannot create " + folder);

    int status = unzGoToFirstFile(zip.get());
    for (; status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
        unz_file_info64 info{};
        QByteArray rawName(4096, '\0');
        if (unzGetCurrentFileInfo64(zip.get(), &info, rawName.data(), rawName.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
            return Left(QStringLiteral("cannot read an entry of ") + zipFile);
        rawName.truncate(static_cast<int>(qstrnlen(rawName.constData(), rawName.size())));
        // Bit 11: the name is UTF-8; older archivers wrote the local code page.
        const QString name = (info.flag & (1u << 11)) ? QString::fromUtf8(rawName) : QString::fromLocal8Bit(rawName);
        const QString relative = safeEntryPath(name);
        if (relative.isEmpty()) return Left("entry outside the folder: " + name);
        const QString path = out.filePath(relative);
        if (relative.endsWith(QLatin1Char('/'))) {
            if (!out.mkpath(relative)) return Left("cannot create " + path);
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) return Left("cannot create the folder of " + path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return Left("cannot write " + path);
        if (unzOpenCurrentFile(zip.get()) != UNZ_OK) return Left("cannot read " + name);
        QByteArray buffer(64 * 1024, Qt::Uninitialized);
        int n = 0;
        while ((n = unzReadCurrentFile(zip.get(), buffer.data(), buffer.size())) > 0) {
            if (file.write(buffer.constData(), n) != n) {
                unzCloseCurrentFile(zip.get());
                return Left("cannot write " + path);
            }
        }
        // Closing checks the CRC of what was read.
        const int closed = unzCloseCurrentFile(zip.get());
        if (n < 0 || closed != UNZ_OK) return Left("damaged entry " + name);
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) return Left("damaged zip file " + zipFile);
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
            auto copied = copyDirectory(QFile::decodeName(destination.c_str()), QFile::decodeName(entry.path().c_str()));
            if (copied.isLeft()) return copied;
        } else if (entry.is_regular_file(ec)) {
            if (!replaceFileByCopy(entry.path(), destination))
                return Left("cannot copy " + QFile::decodeName(entry.path().c_str()));
        }
    }
    return Right(std::monostate{});
}

}  // namespace core_module
