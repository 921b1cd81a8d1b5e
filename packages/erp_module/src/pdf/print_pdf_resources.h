#pragma once

// What the document PDF loads before layout: its font, the company logo and the eTIMS QR code.

#include "core_base/src/base/either.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

#include <chrono>
#include <optional>

namespace erp_module {

// "assets/fonts/Inter-Regular.ttf" in the program's data folder.
QString printPdfFontAssetPath();

// The family of the downloaded font when its bytes are a font, else of the packaged one at
// assetPath; empty when neither can be read (then the default font).
QString loadPrintPdfFont(const std::optional<QByteArray>& downloadedFont, const QString& assetPath);

// The logo behind the address. A failed load, an answer that is no image or no answer within the
// time-out give no logo (null); only an address that is no URL at all is an error.
QCoro::Task<core_module::Either<QString, QImage>> loadPrintPdfLogo(QString url,
                                                                   std::chrono::milliseconds timeout);

// The QR code of the text (automatic version, level L) as a 120 x 120 PNG read back as an image;
// the encoder's error for a text the code cannot hold.
core_module::Either<QString, QImage> printPdfQrImage(const QString& text);

}  // namespace erp_module
