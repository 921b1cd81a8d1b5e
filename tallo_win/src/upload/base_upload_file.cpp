/*
 * Cuts a picked name or path down to its last segment, uploads the bytes under it and hands back
 * the stored path. The separator chosen by the factory method is the only state.
 */
#include "tallo_win/src/upload/base_upload_file.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "tallo_win/src/upload/upload_random_name.h"

#include <QDir>

namespace tallo_win {

BaseUploadFile BaseUploadFile::forErpModule() {
#ifdef Q_OS_WIN
    return BaseUploadFile(QLatin1Char('\\'));
#else
    return BaseUploadFile(QDir::separator());
#endif
}

QString BaseUploadFile::fileNameOf(const QString& nameOrPath) const {
    // With '/' the name "a/b/c.png" gives "c.png"; a name without the separator comes back whole.
    return nameOrPath.section(separator_, -1);
}

QCoro::Task<std::optional<QString>> BaseUploadFile::upload(QString nameOrPath, QByteArray bytes) {
    const QString name = fileNameOf(nameOrPath);
    auto result = co_await uploadRandomName(bytes.toStdString(), name.toStdString());
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return std::nullopt;
    }
    const auto& entity = result.right();
    // An answer without an entity or path also yields nothing, but shows no toast.
    if (!entity || !entity->filePath) co_return std::nullopt;
    co_return QString::fromStdString(*entity->filePath);
}

}  // namespace tallo_win
