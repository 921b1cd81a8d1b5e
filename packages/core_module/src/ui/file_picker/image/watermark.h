#pragma once

#include <QByteArray>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>

namespace core_module {

// A caption band across the bottom of a photo, drawn into a new PNG of the same pixel size.
struct Watermark {
    QByteArray imageBytes;
    QString text;  // may hold several lines separated by "\n"
    double fontSize = 24;
    QColor textColor = QColor::fromRgba(0xFFFFFFFFu);
    double insetTop = 8;
    double insetBottom = 8;
    double insetLeft = 16;
    double insetRight = 16;
    QColor backgroundColor = QColor::fromRgba(0x80000000u);

    // The PNG bytes; throws std::runtime_error when imageBytes are no picture.
    QByteArray render() const;
    // The height of the laid-out caption in a picture of the given width.
    int textHeight(int imageWidth) const;
};

// Captions the picture at the path and writes the PNG into the upload base folder under
// "-watermark-<milliseconds>.png" (never over another file); answers that name without the folder.
// Throws std::runtime_error when the file cannot be read, decoded or written.
QCoro::Task<QString> addWatermark(QString filePath, QString text);
// The same work done at once on the calling thread (a worker thread of a caller that must not
// block the UI).
QString writeWatermarkedCopy(const QString& filePath, const QString& text);

}  // namespace core_module
