/*
 * Supplies a receipt PDF with its two outside resources, the font and the company logo. The font
 * is returned directly, while the logo is awaited as a download and may end as none without
 * stopping the receipt.
 */
#include "pos_module/src/receipt/render/receipt_pdf_resources.h"

#include "core_base/src/di/di.h"
#include "core_module/src/download/dynamic_font_manager.h"
#include "core_module/src/helper/image_utils.h"
#include "data_module/src/entity/receipt_entity.h"
#include "zq_logger_kit/src/app_logger.h"

namespace pos_module {

namespace {

void logLogoFailure(const QString& error) {
    // Without a registered logger the failure goes unrecorded, and the caller still gets none.
    if (!core_module::DI::isRegistered<zq_logger_kit::AppLogger>()) return;
    // there is no stack to give here: the error's text says where it failed
    core_module::DI::get<zq_logger_kit::AppLogger>()->error(
        QStringLiteral("Load receipt company logo failed: ") + error + QLatin1Char('\n'));
}

}  // namespace

QString receiptFontAssetPath() {
    return core_module::documentFontAssetPath();
}

ReceiptFont loadReceiptFont() {
    return loadReceiptFont(core_module::DynamicFontManager::instance().fontData(), receiptFontAssetPath());
}

ReceiptFont loadReceiptFont(const std::optional<QByteArray>& downloadedFont, const QString& assetPath) {
    return core_module::loadDocumentFont(downloadedFont, assetPath);
}

// The template is taken by value because the coroutine keeps its own copy: the reference to the
// logo item below must stay valid while the download is awaited.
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
