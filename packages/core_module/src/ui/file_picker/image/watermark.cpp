/*
 * Burns a text caption into a picture and stores the result as a new PNG. writeWatermarkedCopy()
 * reads the file, lets Watermark::render() decode, paint and encode it in memory, and only then
 * writes the copy, so the source file stays unchanged. Measuring and painting share the same font,
 * flags and width, which is what makes the band fit the wrapped text.
 */
#include "core_module/src/ui/file_picker/image/watermark.h"

#include "core_base/src/ui/file_picker/cache/upload_folders.h"
#include "core_module/src/design/dimens.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <stdexcept>

namespace core_module {

namespace {

QFont captionFont(double size) {
    QFont font(QString::fromLatin1(TextStyle::kFontFamily));
    // Sized in pixels rather than points, so the caption covers the same number of picture pixels
    // whatever the screen's resolution.
    font.setPixelSize(qRound(size));
    return font;
}

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// Qt maps a PNG quality of 80 to zlib compression level 1.
constexpr int kPngFastQuality = 80;

QRect captionBounds(const QFont& font, int maxWidth, const QString& text) {
    // The height of 1 << 20 leaves room for any ordinary number of wrapped lines, and the width is
    // kept at 1 or more for pictures narrower than the insets.
    return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, maxWidth), 1 << 20), kCaptionFlags, text);
}

}  // namespace

int Watermark::textHeight(int imageWidth) const {
    const int maxWidth = imageWidth - qRound(insetLeft + insetRight);
    return captionBounds(captionFont(fontSize), maxWidth, text).height();
}

QByteArray Watermark::render() const {
    QImage source;
    if (!source.loadFromData(imageBytes)) throw std::runtime_error("Watermark: the bytes are no picture");
    const int w = source.width();
    const int h = source.height();
    const int maxWidth = w - qRound(insetLeft + insetRight);
    const int t = textHeight(w);
    // With the default insets, a picture 600 high and a caption 28 high give 600 - (28 + 8 + 8) =
    // 556: the band fills 556 to 600 and the text starts at 564. A caption taller than the picture
    // makes this negative, and its upper lines fall outside.
    const double bandTop = h - (t + insetTop + insetBottom);

    // drawn on the photo itself; an opaque photo stays opaque (a PNG without alpha is a quarter
    // less to compress)
    QImage canvas = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                    : QImage::Format_RGB32);
    // Drops the second reference to the pixels. When the format already matched, canvas shares
    // them with source, and painting would otherwise copy the whole picture first.
    source = QImage();
    {
        // The inner block ends the painter before the canvas is encoded.
        QPainter painter(&canvas);
        painter.fillRect(QRectF(0, bandTop, w, h - bandTop), backgroundColor);
        painter.setFont(captionFont(fontSize));
        painter.setPen(textColor);
        painter.drawText(QRectF(insetLeft, bandTop + insetTop, std::max(1, maxWidth), t), kCaptionFlags,
                         text);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // zlib's fastest level: a 12-megapixel photo is written in about a second instead of several
    if (!canvas.save(&buffer, "PNG", kPngFastQuality))
        throw std::runtime_error("Watermark: PNG encoding failed");
    return png;
}

// Nothing is awaited inside, so the work runs on the calling thread; an error surfaces when the
// task is awaited.
QCoro::Task<QString> addWatermark(QString filePath, QString text) {
    co_return writeWatermarkedCopy(filePath, text);
}

QString writeWatermarkedCopy(const QString& filePath, const QString& text) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("addWatermark: cannot read " + filePath.toStdString());
    Watermark mark;
    mark.imageBytes = file.readAll();
    mark.text = text;
    const QByteArray png = mark.render();
    const QString name = UploadFolders::writeTimedFile(
        UploadFolders::uploadBaseFolder(), QStringLiteral("-watermark-"), QStringLiteral(".png"), png);
    if (name.isEmpty()) throw std::runtime_error("addWatermark: cannot write the captioned copy");
    return name;
}

}  // namespace core_module
