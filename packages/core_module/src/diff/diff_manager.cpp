#include "core_module/src/diff/diff_manager.h"

#include "config_module/src/app_facts.h"
#include "core_module/src/diff/diff.h"
#include "engine/app_binding.h"
#include "zq_download_kit/src/file_downloader.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core_module {

namespace {

QString defaultInstallFolder() {
    const QString data = QString::fromStdString(engine::AppBinding::dataFolder());
    if (data.isEmpty()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QDir::cleanPath(data)).absolutePath();
}

QString md5Of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file)) return {};
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

DiffManager& DiffManager::instance() {
    static DiffManager manager(Download::instance(), Diff::instance(), defaultInstallFolder());
    return manager;
}

DiffManager::DiffManager(Download& download, Diff& diff, QString installFolder)
    : download_(download), diff_(diff), installFolder_(std::move(installFolder)) {}

QCoro::Task<int> DiffManager::installedVersionCode() {
    bool ok = false;
    int installed = config_module::AppFacts::current().buildNumber.toInt(&ok);
    if (!ok) installed = 1;
    const auto patched = co_await diff_.versionCode();
    if (patched.isRight() && patched.right()) installed = std::max(installed, *patched.right());
    co_return installed;
}

QCoro::Task<void> DiffManager::download(QString newMd5, QString url, QString patchMd5, int versionCode) {
    if (busy_ || patchStarted_) co_return;
    busy_ = true;
    const int installed = co_await installedVersionCode();
    const bool wanted = versionCode > installed &&
                        !QDir(installFolder_).exists(QStringLiteral("data") + QString::number(versionCode));
    if (wanted) {
        download_.download(BaseDirectory::temporary, url,
                           [this, newMd5, patchMd5, versionCode](const TaskStatusUpdate& update) {
                               onStatus(update, newMd5, patchMd5, versionCode);
                           });
    }
    busy_ = false;
}

void DiffManager::onStatus(const TaskStatusUpdate& update, const QString& newMd5, const QString& patchMd5,
                           int versionCode) {
    if (update.status != TaskStatus::complete || patchStarted_) return;
    const QString path = download_.downloader().baseDirectoryPath(BaseDirectory::temporary) +
                         QDir::separator() + update.task.filename;
    // Compared as text, exactly: the offer gives the digest in lower case.
    if (md5Of(path) != patchMd5) {
        download_.deleteRecord(update.task.taskId);
        return;
    }
    patchStarted_ = true;
    diff_.applyPatch(newMd5, path, versionCode);
}

}  // namespace core_module
