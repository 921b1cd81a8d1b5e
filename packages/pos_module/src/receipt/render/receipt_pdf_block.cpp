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

namespace {

// Takes up to `over` from the chosen columns, each in proportion to what it has above its floor;
// what is still too much comes back.
double receiptTableGiveUp(std::vector<double>& widths, const std::vector<double>& floors,
                          const std::vector<bool>& chosen, double over) {
    double surplus = 0;
    for (size_t i = 0; i < widths.size(); ++i)
        if (chosen[i]) surplus += std::max(0.0, widths[i] - floors[i]);
    if (surplus <= 0 || over <= 0) return over;
    const double given = std::min(over, surplus);
    for (size_t i = 0; i < widths.size(); ++i)
        if (chosen[i]) widths[i] -= std::max(0.0, widths[i] - floors[i]) * given / surplus;
    return over - given;
}

}  // namespace

std::vector<double> receiptPdfTableColumnWidths(double width,
                                                const std::vector<ReceiptPdfTableColumn>& columns) {
    double flexes = 0;
    for (const auto& column : columns) flexes += std::max(0.0, column.flex);
    std::vector<double> widths;
    std::vector<double> least;
    std::vector<double> none(columns.size(), 0);
    std::vector<bool> wrapping;
    std::vector<bool> fixed;
    for (const auto& column : columns) {
        const double share =
            flexes > 0 ? width * std::max(0.0, column.flex) / flexes : width / columns.size();
        widths.push_back(column.wraps ? share : std::max(share, column.least));
        least.push_back(column.least);
        wrapping.push_back(column.wraps);
        fixed.push_back(!column.wraps);
    }
    double over = -width;
    for (const double w : widths) over += w;
    over = receiptTableGiveUp(widths, least, wrapping, over);
    over = receiptTableGiveUp(widths, least, fixed, over);
    over = receiptTableGiveUp(widths, none, wrapping, over);
    if (over > 0) {
        const double scale = width / (width + over);
        for (double& w : widths) w *= scale;
    }
    return widths;
}

double ReceiptPdfTableRow::height(double width) const {
    const auto widths = receiptPdfTableColumnWidths(width, *columns);
    double h = 0;
    for (size_t i = 0; i < cells.size(); ++i) h = std::max(h, cells[i]->height(widths[i]));
    return h;
}

double ReceiptPdfTableRow::naturalWidth() const {
    double w = 0;
    for (const auto& cell : cells) w += cell->naturalWidth();
    return w;
}

void ReceiptPdfTableRow::paint(QPainter& painter, const QRectF& box) const {
    const auto widths = receiptPdfTableColumnWidths(box.width(), *columns);
    const double rowHeight = height(box.width());
    double x = box.x();
    for (size_t i = 0; i < cells.size(); ++i) {
        const double h = cells[i]->height(widths[i]);
        cells[i]->paint(painter, QRectF(x, box.y() + (rowHeight - h) / 2, widths[i], h));
        x += widths[i];
    }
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
