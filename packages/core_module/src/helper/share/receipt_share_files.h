#pragma once

#include <QByteArray>
#include <QString>

class QImage;

#include <optional>
#include <vector>

namespace core_module {

// A safe file name from a free text: no path or control characters, "receipt" when nothing is left.
QString pdfFileName(const std::optional<QString>& text);
QString pngFileName(const std::optional<QString>& text);
// The name of page `page` (from 1) of `pageCount` PNG pages: the name itself for one page, else
// base + "-" + page + extension.
QString pngPageFileName(const QString& pngName, int page, int pageCount);
// A path in the folder whose file does not exist yet: the name, else "base (n).ext".
QString uniqueFile(const QString& folder, const QString& fileName);

// PNG bytes drawn over opaque white; bytes that are no image come back unchanged.
QByteArray flattenPngOnWhite(const QByteArray& png);
// The same for an image at hand: saves a PNG round trip per page.
QByteArray flattenImageOnWhite(const QImage& image);

// Receipts shared with other applications carry customers' details: they are written in a folder
// of the application's own under the temporary folder, emptied before each share and at exit.
QString receiptShareFolder();
// Empties the share folder (creating it when missing); false when it cannot be made empty.
bool clearReceiptShareFolder();

// Writes the bytes, flushed, creating the file's folder; the error text when that fails.
std::optional<QString> writeReceiptFile(const QString& path, const QByteArray& bytes);
// The PDF in the share folder under pdfFileName of the name. Throws std::runtime_error on failure.
QString writeSharePdf(const QByteArray& pdf, const std::optional<QString>& name);

}  // namespace core_module
