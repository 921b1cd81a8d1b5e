#include "erp_module/src/pdf/print_pdf_resources.h"

#include "core_module/src/download/dynamic_font_manager.h"
#include "core_module/src/helper/image_utils.h"
#include "engine/app_binding.h"

#include <QBuffer>
#include <QCoro/QCoroTimer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace erp_module {

namespace {

constexpr int kPrintPdfQrPixels = 120;

// Registers font bytes once per content; the family, or none when the bytes are no font.
std::optional<QString> printPdfRegisteredFamily(const QByteArray& bytes) {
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

// The logo load as it ends, kept after the waiter has given up on it.
struct PrintPdfLogoWait {
    std::optional<core_module::Either<QString, QByteArray>> result;
    QTimer timer;  // fires at the time-out, or at once when the load has ended
};

QCoro::Task<void> printPdfAwaitLogo(std::shared_ptr<PrintPdfLogoWait> wait, QString url) {
    auto loading = core_module::ImageUtils::networkImageBytes(std::move(url));
    auto result = co_await std::move(loading);
    wait->result = std::move(result);
    wait->timer.start(0);
}

}  // namespace

QString printPdfFontAssetPath() {
    return QDir(QString::fromStdString(engine::AppBinding::dataFolder()))
        .filePath(QString::fromLatin1(core_module::DynamicFontManager::kFallbackFont));
}

QString loadPrintPdfFont(const std::optional<QByteArray>& downloadedFont, const QString& assetPath) {
    if (downloadedFont && !downloadedFont->isEmpty())
        if (const auto family = printPdfRegisteredFamily(*downloadedFont)) return *family;
    QFile file(assetPath);
    if (file.open(QIODevice::ReadOnly))
        if (const auto family = printPdfRegisteredFamily(file.readAll())) return *family;
    return {};
}

QCoro::Task<core_module::Either<QString, QImage>> loadPrintPdfLogo(QString url,
                                                                   std::chrono::milliseconds timeout) {
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid())
        co_return core_module::Left(QStringLiteral("Failed to convert image to Uint8List: invalid address ") +
                                    url);
    auto wait = std::make_shared<PrintPdfLogoWait>();
    wait->timer.setSingleShot(true);
    wait->timer.start(timeout);
    printPdfAwaitLogo(wait, url);  // runs on by itself; a load that never ends keeps only `wait`
    if (!wait->result) {
        auto ending = qCoro(wait->timer).waitForTimeout();
        co_await std::move(ending);
    }
    wait->timer.stop();
    if (!wait->result || wait->result->isLeft()) co_return core_module::Right(QImage());
    co_return core_module::Right(QImage::fromData(wait->result->right()));
}

core_module::Either<QString, QImage> printPdfQrImage(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    errno = 0;
    QRcode* code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_L);
    if (!code) {
        const int error = errno;
        return core_module::Left(QStringLiteral("The QR code cannot be rendered: ") +
                                 QString::fromLocal8Bit(std::strerror(error ? error : EINVAL)));
    }
    QImage image(kPrintPdfQrPixels, kPrintPdfQrPixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const double module = double(kPrintPdfQrPixels) / (code->width + 4);  // a quiet zone of 2 modules
        for (int y = 0; y < code->width; ++y)
            for (int x = 0; x < code->width; ++x)
                if (code->data[y * code->width + x] & 1)
                    painter.fillRect(QRectF((x + 2) * module, (y + 2) * module, module, module), Qt::black);
    }
    QRcode_free(code);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return core_module::Left(QStringLiteral("The QR code cannot be rendered: PNG"));
    return core_module::Right(QImage::fromData(png, "PNG"));
}

}  // namespace erp_module
