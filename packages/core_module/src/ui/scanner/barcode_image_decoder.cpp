#include "core_module/src/ui/scanner/barcode_image_decoder.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#undef ZX_USE_UTF8

#include <QImage>

namespace core_module {

QStringList decodeBarcodes(const QImage& image) {
    if (image.isNull()) return {};
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Any);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    QStringList codes;
    for (const auto& result : ZXing::ReadBarcodes(view, hints))
        if (result.isValid()) codes.append(QString::fromStdString(result.text()));
    return codes;
}

}  // namespace core_module
