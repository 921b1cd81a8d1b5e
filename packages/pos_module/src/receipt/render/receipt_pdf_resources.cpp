#include "pos_module/src/receipt/render/receipt_pdf_resources.h"

#include "core_base/src/di/di.h"
#include "core_module/src/download/dynamic_font_manager.h"
#include "core_module/src/helper/image_utils.h"
#include "data_module/src/entity/receipt_entity.h"
#include "engine/app_binding.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include <map>
#include <mutex>

namespace pos_module {

namespace {

// Registers font bytes once per content; the family, or none when the bytes are no font.
std::optional<QString> registeredFamily(const QByteArray& bytes) {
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

void logLogoFailure(const QString& error) {
    if (!core_module::DI::isRegistered<zq_logger_kit::AppLogger>()) return;
    // there is no stack to give here: the error's text says where it failed
    core_module::DI::get<zq_logger_kit::AppLogger>()->error(
        QStringLiteral("Load receipt company logo failed: ") + error + QLatin1Char('\n'));
}

}  // namespace

QString receiptFontAssetPath() {
    return QDir(QString::fromStdString(engine::AppBinding::dataFolder()))
        .filePath(QString::fromLatin1(core_module::DynamicFontManager::kFallbackFont));
}

ReceiptFont loadReceiptFont() {
    return loadReceiptFont(core_module::DynamicFontManager::instance().fontData(), receiptFontAssetPath());
}

ReceiptFont loadReceiptFont(const std::optional<QByteArray>& downloadedFont, const QString& assetPath) {
    if (downloadedFont && !downloadedFont->isEmpty())
        if (const auto family = registeredFamily(*downloadedFont))
            return {.family = *family, .source = QStringLiteral("downloaded")};
    QFile file(assetPath);
    if (file.open(QIODevice::ReadOnly))
        if (const auto family = registeredFamily(file.readAll()))
            return {.family = *family, .source = assetPath};
    return {};
}

QCoro::Task<std::optional<QByteArray>> loadReceiptLogoBytes(
    std::optional<data_module::ReceiptEntity> receiptTemplate) {
    if (!receiptTemplate || !receiptTemplate->company) co_return std::nullopt;
    const auto& logo = receiptTemplate->company->companyLogo;
    if (!data_module::isPrinted(logo) || !logo->value || logo->value->empty()) co_return std::nullopt;
    const auto bytes =
        co_await core_module::ImageUtils::networkImageBytes(QString::fromStdString(*logo->value));
    if (bytes.isLeft()) {
        logLogoFailure(bytes.left());
        co_return std::nullopt;
    }
    co_return bytes.right();
}

}  // namespace pos_module
