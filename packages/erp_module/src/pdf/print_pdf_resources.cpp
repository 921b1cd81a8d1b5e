/*
 * Gathers what the document PDF needs before layout: a font family, the company logo and a QR
 * image. The logo load and its time limit run side by side and meet in one shared wait object,
 * whose timer wakes the waiting caller whichever ends first. The QR code is painted module by
 * module, saved as PNG in memory and read back.
 */
#include "erp_module/src/pdf/print_pdf_resources.h"

#include "core_module/src/download/document_font.h"
#include "core_module/src/helper/image_utils.h"

#include <QBuffer>
#include <QCoro/QCoroTimer>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace erp_module {

namespace {

constexpr int kPrintPdfQrPixels = 120;

// The logo load as it ends, kept after the waiter has given up on it.
struct PrintPdfLogoWait {
    // Still empty after the wait means that the time-out came first.
    std::optional<core_module::Either<QString, QByteArray>> result;
    QTimer timer;  // fires at the time-out, or at once when the load has ended
};

// Both parameters are taken by value because this coroutine can outlive the caller that started
// it.
QCoro::Task<void> printPdfAwaitLogo(std::shared_ptr<PrintPdfLogoWait> wait, QString url) {
    auto loading = core_module::ImageUtils::networkImageBytes(std::move(url));
    auto result = co_await std::move(loading);
    wait->result = std::move(result);
    // Restarting the timer at 0 wakes the waiter through the same signal as a time-out, so it has
    // one thing to await.
    wait->timer.start(0);
}

}  // namespace

QString printPdfFontAssetPath() {
    return core_module::documentFontAssetPath();
}

QString loadPrintPdfFont(const std::optional<QByteArray>& downloadedFont, const QString& assetPath) {
    return core_module::loadDocumentFont(downloadedFont, assetPath).family;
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
    // A load that ended without suspending has already set the result, and the wait is skipped.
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
    // Cleared first so that an older error is not reported; EINVAL stands in when the encoder sets
    // none.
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
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // A code 21 modules wide gives 120 / 25 = 4.8 pixels per module.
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
