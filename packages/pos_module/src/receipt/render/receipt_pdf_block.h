#pragma once

#include "core_module/src/helper/pdf_block.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QRectF;

namespace pos_module {

using namespace core_module::pdf_layout;

// The blocks only a receipt draws, over the shared layout layer.

// Its child at the child's natural width (at most the box's), in the middle of the line.
struct ReceiptPdfCenter final : PdfBlock {
    PdfBlockPtr child;

    explicit ReceiptPdfCenter(PdfBlockPtr c) : child(std::move(c)) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// A line across the full width in the middle of 8 points of height, whatever its thickness.
struct ReceiptPdfDivider final : PdfBlock {
    double thickness = 0.5;
    QColor color;
    static constexpr double kMargin = 4;

    ReceiptPdfDivider(double t, QColor c) : thickness(t), color(std::move(c)) {}
    double height(double) const override { return 2 * kMargin; }
    double naturalWidth() const override { return 0; }
    void paint(QPainter& painter, const QRectF& box) const override;
};

// An image scaled to a fixed height without distortion (narrower when the box is).
struct ReceiptPdfImage final : PdfBlock {
    QImage image;
    double imageHeight = 0;

    ReceiptPdfImage(QImage i, double h) : image(std::move(i)), imageHeight(h) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// A QR code (error correction level L) as filled black modules in a square.
struct ReceiptPdfQrCode final : PdfBlock {
    QString data;
    double side = 48;

    ReceiptPdfQrCode(QString d, double s) : data(std::move(d)), side(s) {}
    // The modules row by row (true: dark); empty when the data cannot be encoded.
    std::vector<std::vector<bool>> modules() const;
    double height(double) const override { return side; }
    double naturalWidth() const override { return side; }
    void paint(QPainter& painter, const QRectF& box) const override;
};

// One column of a receipt table: its share of the line, the least it needs (a wrapping column its
// longest word, any other its widest line) and whether it wraps.
struct ReceiptPdfTableColumn {
    double flex = 1;
    double least = 0;
    bool wraps = false;

    bool operator==(const ReceiptPdfTableColumn&) const = default;
};
// The columns' widths across `width`: each its share, a column that never wraps at least its widest
// line. What that takes is given up by the wrapping columns down to their longest word, then by the
// others down to their widest line, then by the wrapping ones further; where the widest lines alone
// are too wide, every column shrinks alike.
std::vector<double> receiptPdfTableColumnWidths(double width,
                                                const std::vector<ReceiptPdfTableColumn>& columns);

// A row of table cells at the widths its table's columns take (receiptPdfTableColumnWidths), each cell
// in the middle of the row's height.
struct ReceiptPdfTableRow final : PdfBlock {
    std::vector<PdfBlockPtr> cells;
    std::shared_ptr<const std::vector<ReceiptPdfTableColumn>> columns;  // one per cell

    ReceiptPdfTableRow(std::vector<PdfBlockPtr> c,
                       std::shared_ptr<const std::vector<ReceiptPdfTableColumn>> t)
        : cells(std::move(c)), columns(std::move(t)) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// The blocks one under the other from the box's top-left corner; the total height for a width.
double receiptBlocksHeight(const std::vector<PdfBlockPtr>& blocks, double width);
void paintReceiptBlocks(QPainter& painter, const std::vector<PdfBlockPtr>& blocks, const QRectF& box);

}  // namespace pos_module
