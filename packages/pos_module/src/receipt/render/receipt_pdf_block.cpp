#include "pos_module/src/receipt/render/receipt_pdf_block.h"

#include <QPainter>
#include <QPainterPath>

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace pos_module {

double ReceiptPdfCenter::height(double width) const {
    return child->height(std::min(width, child->naturalWidth()));
}

double ReceiptPdfCenter::naturalWidth() const {
    return child->naturalWidth();
}

void ReceiptPdfCenter::paint(QPainter& painter, const QRectF& box) const {
    const double w = std::min(box.width(), child->naturalWidth());
    child->paint(painter, QRectF(box.x() + (box.width() - w) / 2, box.y(), w, child->height(w)));
}

void ReceiptPdfDivider::paint(QPainter& painter, const QRectF& box) const {
    painter.save();
    QPen pen(color);
    pen.setWidthF(thickness);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const double y = box.y() + kMargin;
    painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    painter.restore();
}

double ReceiptPdfImage::height(double width) const {
    if (image.isNull() || image.height() == 0) return 0;
    return std::min(imageHeight, width * image.height() / image.width());
}

double ReceiptPdfImage::naturalWidth() const {
    if (image.isNull() || image.height() == 0) return 0;
    return imageHeight * image.width() / image.height();
}

void ReceiptPdfImage::paint(QPainter& painter, const QRectF& box) const {
    if (image.isNull()) return;
    const double h = height(box.width());
    const double w = h * image.width() / image.height();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(box.x() + (box.width() - w) / 2, box.y(), w, h), image);
    painter.restore();
}

std::vector<std::vector<bool>> ReceiptPdfQrCode::modules() const {
    std::vector<std::vector<bool>> rows;
    const QByteArray utf8 = data.toUtf8();
    QRcode* code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_L);
    if (!code) return rows;
    rows.assign(std::size_t(code->width), std::vector<bool>(std::size_t(code->width), false));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x) rows[y][x] = code->data[y * code->width + x] & 1;
    QRcode_free(code);
    return rows;
}

void ReceiptPdfQrCode::paint(QPainter& painter, const QRectF& box) const {
    const auto rows = modules();
    if (rows.empty()) return;
    const double module = side / double(rows.size());
    // one path of all dark modules: adjacent squares leave no hairline seams in the PDF
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows.size(); ++x)
            if (rows[y][x]) path.addRect(QRectF(box.x() + x * module, box.y() + y * module, module, module));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, Qt::black);
    painter.restore();
}

double receiptBlocksHeight(const std::vector<PdfBlockPtr>& blocks, double width) {
    double h = 0;
    for (const auto& b : blocks) h += b->height(width);
    return h;
}

void paintReceiptBlocks(QPainter& painter, const std::vector<PdfBlockPtr>& blocks, const QRectF& box) {
    double y = box.y();
    for (const auto& b : blocks) {
        const double h = b->height(box.width());
        b->paint(painter, QRectF(box.x(), y, box.width(), h));
        y += h;
    }
}

}  // namespace pos_module
