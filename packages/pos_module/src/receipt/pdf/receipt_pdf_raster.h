#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>

#include <vector>

namespace pos_module {

// Every page of the PDF as an image at the resolution: a page w points wide is w * dpi / 72 pixels
// wide. Runs off the calling thread; throws std::runtime_error when the bytes are no PDF.
QCoro::Task<std::vector<QImage>> rasterizePdfPages(QByteArray pdf, double dpi);
// The same work on the calling thread.
std::vector<QImage> rasterizePdfPagesNow(const QByteArray& pdf, double dpi);

}  // namespace pos_module
