#include "core_module/src/download/dynamic_font_manager.h"

#include "core_base/src/di/di.h"
#include "core_module/src/download/download.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace core_module {

namespace {

void logInfo(const QString& message) {
    if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>()) logger->info(message);
}

}  // namespace

DynamicFontManager& DynamicFontManager::instance() {
    static DynamicFontManager manager(Download::instance());
    return manager;
}

DynamicFontManager::DynamicFontManager(Download& download, QString expectedMd5) : download_(download) {
    digests_[QString::fromLatin1(kFontFile)] = std::move(expectedMd5);
}

void DynamicFontManager::loadFont(const QString& url) {
    const QString name = QString::fromLatin1(kFontFile);
    sources_[name] = url;
    if (loaded_.contains(name)) return;
    const QString path =
        QDir(download_.downloader().baseDirectoryPath(BaseDirectory::applicationSupport)).filePath(name);
    if (QFile::exists(path)) {
        loaded_[name] = path;  // checked at its first use
        return;
    }
    logInfo(QStringLiteral("下载离线字体库: ") + name + QStringLiteral(" url: ") + url);
    startDownload(url);
}

Download::StatusCallback DynamicFontManager::statusHandler() {
    const QString name = QString::fromLatin1(kFontFile);
    const QString path =
        QDir(download_.downloader().baseDirectoryPath(BaseDirectory::applicationSupport)).filePath(name);
    return [this, name, path](const TaskStatusUpdate& update) {
        switch (update.status) {
            case TaskStatus::complete:
                logInfo(QStringLiteral("载离线字体库成功"));
                logInfo(QStringLiteral("字体库文件路径") + path);
                loaded_[name] = path;
                break;
            case TaskStatus::notFound:
            case TaskStatus::failed:
            case TaskStatus::canceled:
                logInfo(QStringLiteral("下载离线字体库失败"));
                break;
            default:
                break;
        }
    };
}

QCoro::Task<void> DynamicFontManager::startDownload(QString url) {
    // The call is made outside the co_await: GCC 12 destroys temporaries of an awaited
    // expression twice.
    auto task = download_.downloadInChunks(BaseDirectory::applicationSupport, url,
                                           QString::fromLatin1(kFontFile), statusHandler());
    const auto started = co_await std::move(task);
    if (started.isLeft()) {
        if (const auto logger = DI::tryGet<zq_logger_kit::AppLogger>())
            logger->recordError({started.left(), QStringLiteral("DownloadError")}, std::nullopt,
                                QStringLiteral("下载离线字体库失败"));
    }
}

std::optional<QByteArray> DynamicFontManager::fontData() {
    const QString name = QString::fromLatin1(kFontFile);
    const auto found = loaded_.find(name);
    if (found == loaded_.end()) return std::nullopt;
    QFile file(found->second);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    file.close();
    if (QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()) ==
        digests_[name])
        return bytes;
    loaded_.erase(found);
    file.remove();
    if (const auto source = sources_.find(name); source != sources_.end()) loadFont(source->second);
    return std::nullopt;
}

}  // namespace core_module
