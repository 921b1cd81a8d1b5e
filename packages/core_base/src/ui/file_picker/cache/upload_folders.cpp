#include "core_base/src/ui/file_picker/cache/upload_folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace core_module {

namespace {

QString appDataFolder(const QString& name) {
    const QString root = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString folder = QDir(root).filePath(name);
    QDir().mkpath(folder);
    return folder;
}

QString timedName(const QString& prefix, qint64 millis, int attempt, const QString& suffix) {
    QString name = prefix + QString::number(millis);
    if (attempt > 0) name += QLatin1Char('-') + QString::number(attempt);
    return name + suffix;
}

}  // namespace

QString UploadFolders::uploadBaseFolder() {
    return appDataFolder(QStringLiteral("upload")) + QLatin1Char('/');
}

QString UploadFolders::pickerCacheFolder() {
    return appDataFolder(QStringLiteral("pavuFilePickerCache"));
}

QString UploadFolders::pickerWorkingFolder() {
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("file_picker_image"));
    QDir().mkpath(folder);
    return folder;
}

QString UploadFolders::createTimedFolder(const QString& parent) {
    QDir().mkpath(parent);
    const qint64 millis = QDateTime::currentMSecsSinceEpoch();
    QDir dir(parent);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = timedName({}, millis, attempt, {});
        // mkdir fails for a name already taken, also when another caller took it a moment ago
        if (dir.mkdir(name)) return dir.filePath(name);
    }
    return {};
}

QString UploadFolders::writeTimedFile(const QString& folder, const QString& prefix, const QString& suffix,
                                      const QByteArray& bytes) {
    QDir().mkpath(folder);
    const qint64 millis = QDateTime::currentMSecsSinceEpoch();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString name = timedName(prefix, millis, attempt, suffix);
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists()) continue;
            return {};
        }
        if (file.write(bytes) != bytes.size()) {
            file.remove();
            return {};
        }
        return name;
    }
    return {};
}

}  // namespace core_module
