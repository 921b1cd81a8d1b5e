#pragma once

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

// A piece of a receipt PDF: it tells its height for a width and paints itself into a box. Sizes are
// in points; paint through a painter scaled so that one unit is one point.
class ReceiptPdfBlock {
public:
    virtual ~ReceiptPdfBlock() = default;
    virtual double height(double width) const = 0;
    // The width it takes when nothing constrains it (a row's natural-width child, a centred block).
    virtual double naturalWidth() const = 0;
    virtual void paint(QPainter& painter, const QRectF& box) const = 0;
};

using ReceiptPdfBlockPtr = std::shared_ptr<const ReceiptPdfBlock>;

// The layouts a receipt needs, as plain values the tests can look into.

// An empty box of a fixed size: the 1-point gap of a table, the 10-point gap of a key-value line.
struct ReceiptPdfBox final : ReceiptPdfBlock {
    double width = 0;
    double boxHeight = 0;

    ReceiptPdfBox(double w, double h) : width(w), boxHeight(h) {}
    double height(double) const override { return boxHeight; }
    double naturalWidth() const override { return width; }
    void paint(QPainter&, const QRectF&) const override {}
};

struct ReceiptPdfInsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const ReceiptPdfInsets&) const = default;
};

struct ReceiptPdfInset final : ReceiptPdfBlock {
    ReceiptPdfInsets insets;
    ReceiptPdfBlockPtr child;

    ReceiptPdfInset(ReceiptPdfInsets i, ReceiptPdfBlockPtr c) : insets(i), child(std::move(c)) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// Its child at the child's natural width (at most the box's), in the middle of the line.
struct ReceiptPdfCenter final : ReceiptPdfBlock {
    ReceiptPdfBlockPtr child;

    explicit ReceiptPdfCenter(ReceiptPdfBlockPtr c) : child(std::move(c)) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// Children one under the other, each across the full width.
struct ReceiptPdfColumn final : ReceiptPdfBlock {
    std::vector<ReceiptPdfBlockPtr> children;

    explicit ReceiptPdfColumn(std::vector<ReceiptPdfBlockPtr> c) : children(std::move(c)) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// Children side by side: natural-width children (flex 0) first take their width, flexible
// children share the rest by their weights.
struct ReceiptPdfRow final : ReceiptPdfBlock {
    enum class CrossAlignment { top, center };
    struct Child {
        ReceiptPdfBlockPtr block;
        int flex = 0;  // 0: natural width
    };
    std::vector<Child> children;
    CrossAlignment crossAlignment = CrossAlignment::top;

    ReceiptPdfRow(std::vector<Child> c, CrossAlignment a) : children(std::move(c)), crossAlignment(a) {}
    // The widths of the children in a row of this width.
    std::vector<double> childWidths(double width) const;
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// The look of one text: colour, size in points and weight, with the receipt font.
struct ReceiptPdfTextStyle {
    QColor color;
    double size = 0;
    bool bold = false;

    bool operator==(const ReceiptPdfTextStyle&) const = default;
};

// Text that wraps inside its width (QTextLayout), aligned left, centre or right.
struct ReceiptPdfText final : ReceiptPdfBlock {
    QString text;
    ReceiptPdfTextStyle style;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString family;  // the receipt font's family; empty: the default font

    ReceiptPdfText(QString t, ReceiptPdfTextStyle s, Qt::Alignment a, QString f)
        : text(std::move(t)), style(std::move(s)), alignment(a), family(std::move(f)) {}
    QFont font() const;
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// A line across the full width in the middle of 8 points of height, whatever its thickness.
struct ReceiptPdfDivider final : ReceiptPdfBlock {
    double thickness = 0.5;
    QColor color;
    static constexpr double kMargin = 4;

    ReceiptPdfDivider(double t, QColor c) : thickness(t), color(std::move(c)) {}
    double height(double) const override { return 2 * kMargin; }
    double naturalWidth() const override { return 0; }
    void paint(QPainter& painter, const QRectF& box) const override;
};

// An image scaled to a fixed height without distortion (narrower when the box is).
struct ReceiptPdfImage final : ReceiptPdfBlock {
    QImage image;
    double imageHeight = 0;

    ReceiptPdfImage(QImage i, double h) : image(std::move(i)), imageHeight(h) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// A QR code (error correction level L) as filled black modules in a square.
struct ReceiptPdfQrCode final : ReceiptPdfBlock {
    QString data;
    double side = 48;

    ReceiptPdfQrCode(QString d, double s) : data(std::move(d)), side(s) {}
    // The modules row by row (true: dark); empty when the data cannot be encoded.
    std::vector<std::vector<bool>> modules() const;
    double height(double) const override { return side; }
    double naturalWidth() const override { return side; }
    void paint(QPainter& painter, const QRectF& box) const override;
};

// The blocks one under the other from the box's top-left corner; the total height for a width.
double receiptBlocksHeight(const std::vector<ReceiptPdfBlockPtr>& blocks, double width);
void paintReceiptBlocks(QPainter& painter, const std::vector<ReceiptPdfBlockPtr>& blocks, const QRectF& box);

}  // namespace pos_module
