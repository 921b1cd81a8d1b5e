#pragma once

#include <QStringList>

class QImage;

namespace core_module {

// The codes of every barcode or QR code found in a picture (a camera frame, a photo), as text;
// empty when there is none or the picture is empty.
QStringList decodeBarcodes(const QImage& image);

}  // namespace core_module
