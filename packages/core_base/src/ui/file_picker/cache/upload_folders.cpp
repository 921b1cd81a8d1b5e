/*
 * Provides the folders for uploads and picked files and creates uniquely named entries in them.
 * Each folder getter also makes its folder, so callers can use the path directly. Unique names
 * come from the current milliseconds plus an attempt number, and the file system decides whether a
 * name is free.
 */
#include "core_base/src/ui/file_picker/cache/upload_folders.h"

#include "zq_storage_kit/src/private_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace core_module {

namespace {

// The photos and files waiting for upload are the user's: folders 0700, files 0600.
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void makeFolder(const QString& folder) {
    zq_storage_kit::makePrivateFolder(std::filesystem::path(folder.toStdString()));
}

QString appDataFolder(const QString& name) {
    const QString root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString folder = QDir(root).filePath(name);
    makeFolder(folder);
    return folder;
}

// The first attempt carries no number: prefix "img_", 1700000000000 and ".jpg" give
// "img_1700000000000.jpg", and attempt 2 gives "img_1700000000000-2.jpg".
QString timedName(const QString& prefix, qint64 millis, int attempt, const QString& suffix) {
    QString name = prefix + QString::number(millis);
    if (attempt > 0) name += QLatin1Char('-') + QString::number(attempt);
    return name + suffix;
}

}  // namespace

QString UploadFolders::uploadBaseFolder() {
    // The trailing slash lets a caller append a relative path directly.
    return appDataFolder(QStringLiteral("upload")) + QLatin1Char('/');
}

QString UploadFolders::pickerCacheFolder() {
    return appDataFolder(QStringLiteral("pavuFilePickerCache"));
}

QString UploadFolders::pickerWorkingFolder() {
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("file_picker_image"));
    makeFolder(folder);
    return folder;
}

QString UploadFolders::createTimedFolder(const QString& parent) {
    makeFolder(parent);
    // Read once before the loop, so the attempts differ only in their number.
    const qint64 millis = QDateTime::currentMSecsSinceEpoch();
    QDir dir(parent);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = timedName({}, millis, attempt, {});
        // mkdir fails for a name already taken, also when another caller took it a moment ago
        if (dir.mkdir(name, kOwnerFolder)) return dir.filePath(name);
    }
    // An empty text reports failure, be it 1000 taken names or a parent in which no folder can be
    // made.
    return {};
}

// Returns the bare file name, not the path, unlike createTimedFolder; the caller joins it to the
// folder. Empty means nothing was stored.
QString UploadFolders::writeTimedFile(const QString& folder, const QString& prefix, const QString& suffix,
                                      const QByteArray& bytes) {
    makeFolder(folder);
    const qint64 millis = QDateTime::currentMSecsSinceEpoch();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = timedName(prefix, millis, attempt, suffix);
        QFile file(QDir(folder).filePath(name));
        // NewOnly makes creation and the test for an existing file one step, so two callers can't
        // get the same name. The permissions apply from creation on.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile)) {
            // A taken name is worth another attempt; with any other cause, such as a folder that
            // can't be written, the next name would fail too.
            if (file.exists()) continue;
            return {};
        }
        if (file.write(bytes) != bytes.size()) {
            // Removes the partial file after a short write, so that it is not mistaken for a
            // complete one.
            file.remove();
            return {};
        }
        return name;
    }
    return {};
}

}  // namespace core_module
