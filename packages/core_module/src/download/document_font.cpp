#include "core_module/src/download/document_font.h"

#include "core_module/src/download/dynamic_font_manager.h"
#include "engine/app_binding.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include <map>
#include <mutex>

namespace core_module {

namespace {

// Registers font bytes once per content; the family, or none when the bytes are no font.
std::optional<QString> documentFontFamily(const QByteArray& bytes) {
    static std::mutex mutex;
    static std::map<QByteArray, QString> families;
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    const std::lock_guard lock(mutex);
    if (const auto found = families.find(digest); found != families.end()) return found->second;
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    if (id < 0) return std::nullopt;
    const auto names = QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty()) return std::nullopt;
    families[digest] = names.first();
    return names.first();
}

}  // namespace

QString documentFontAssetPath() {
    return QDir(QString::fromStdString(engine::AppBinding::dataFolder()))
        .filePath(QString::fromLatin1(DynamicFontManager::kFallbackFont));
}

DocumentFont loadDocumentFont(const std::optional<QByteArray>& downloadedFont, const QString& assetPath) {
    if (downloadedFont && !downloadedFont->isEmpty())
        if (const auto family = documentFontFamily(*downloadedFont))
            return {.family = *family, .source = QStringLiteral("downloaded")};
    QFile file(assetPath);
    if (file.open(QIODevice::ReadOnly))
        if (const auto family = documentFontFamily(file.readAll()))
            return {.family = *family, .source = assetPath};
    return {};
}

}  // namespace core_module
