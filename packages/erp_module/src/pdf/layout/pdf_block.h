#pragma once

// A small multi-page layout layer over QPainter, free of documents: blocks tell their height for a
// width and paint themselves into a box. Units are points; paint through a painter scaled so that
// one unit is one point. Blocks that may continue on the next page divide themselves (split).

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFont;
class QPainter;
class QRectF;

namespace erp_module {

class PdfBlock;
using PdfBlockPtr = std::shared_ptr<const PdfBlock>;

// The part of a block that fits on what is left of a page, and the part the next page takes.
struct PdfSplit {
    PdfBlockPtr head;
    PdfBlockPtr tail;
};

class PdfBlock {
public:
    virtual ~PdfBlock() = default;
    virtual double height(double width) const = 0;
    // The width it takes when nothing constrains it (a row's fixed parts, a centred block).
    virtual double naturalWidth() const = 0;
    virtual void paint(QPainter& painter, const QRectF& box) const = 0;
    // Divides the block so that the head is at most `available` high; nothing when it cannot
    // divide there (then it moves whole to the next page). The head is never empty.
    virtual std::optional<PdfSplit> split(double width, double available) const;
};

// Empty space: a gap between blocks or beside them.
struct PdfGap final : PdfBlock {
    double gapWidth = 0;
    double gapHeight = 0;

    PdfGap(double w, double h) : gapWidth(w), gapHeight(h) {}
    double height(double) const override { return gapHeight; }
    double naturalWidth() const override { return gapWidth; }
    void paint(QPainter&, const QRectF&) const override {}
};

struct PdfInsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct PdfInset final : PdfBlock {
    PdfInsets insets;
    PdfBlockPtr child;

    PdfInset(PdfInsets i, PdfBlockPtr c) : insets(i), child(std::move(c)) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

struct PdfTextStyle {
    QColor color = Qt::black;
    double size = 10;
    bool bold = false;
};

// Text that wraps inside its width (QTextLayout); a text taller than the rest of a page divides
// between its lines.
struct PdfText final : PdfBlock {
    QString text;
    PdfTextStyle style;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString family;  // empty: the default font

    PdfText(QString t, PdfTextStyle s, Qt::Alignment a, QString f)
        : text(std::move(t)), style(s), alignment(a), family(std::move(f)) {}
    QFont font() const;
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
    std::optional<PdfSplit> split(double width, double available) const override;

private:
    // a block is asked its height many times while the pages are laid out; one thread at a time
    mutable std::optional<std::pair<double, double>> heightAt_;  // width, height
    mutable std::optional<double> naturalWidth_;
};

// Children one under the other, each across the full width, aligned left.
struct PdfColumn final : PdfBlock {
    std::vector<PdfBlockPtr> children;

    explicit PdfColumn(std::vector<PdfBlockPtr> c) : children(std::move(c)) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
    std::optional<PdfSplit> split(double width, double available) const override;
};

// Children side by side: parts of weight 0 take their natural width, the others share the rest by
// their weights (58/42, equal halves, table cells by relative width).
struct PdfRow final : PdfBlock {
    enum class Alignment { top, center };
    struct Part {
        PdfBlockPtr block;
        double weight = 0;  // 0: natural width
    };
    std::vector<Part> parts;
    Alignment alignment = Alignment::top;

    PdfRow(std::vector<Part> p, Alignment a) : parts(std::move(p)), alignment(a) {}
    std::vector<double> partWidths(double width) const;
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
    // A top-aligned row divides when each of its parts fits or divides at the same height.
    std::optional<PdfSplit> split(double width, double available) const override;
};

// A box of fixed height (and width, when given) whose child is centred vertically: the logo, the
// title box.
struct PdfFixedBox final : PdfBlock {
    std::optional<double> boxWidth;  // none: the child's natural width
    double boxHeight = 0;
    PdfBlockPtr child;

    PdfFixedBox(std::optional<double> w, double h, PdfBlockPtr c)
        : boxWidth(w), boxHeight(h), child(std::move(c)) {}
    double height(double) const override { return boxHeight; }
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// A box with an optional fill and 1-point border, rounded on all four corners or the top two.
struct PdfDecoratedBox final : PdfBlock {
    enum class Corners { all, top };
    std::optional<QColor> fill;
    std::optional<QColor> border;
    double radius = 0;
    Corners corners = Corners::all;
    double padding = 0;
    PdfBlockPtr child;

    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
};

// An image scaled to fit its size without distortion, centred.
struct PdfImage final : PdfBlock {
    QImage image;
    double imageWidth = 0;
    double imageHeight = 0;
    bool smooth = true;  // false keeps hard module edges (a QR code)

    PdfImage(QImage i, double w, double h) : image(std::move(i)), imageWidth(w), imageHeight(h) {}
    double height(double) const override { return imageHeight; }
    double naturalWidth() const override { return imageWidth; }
    void paint(QPainter& painter, const QRectF& box) const override;
};

// Its child at its natural size, turned counter-clockwise by `degrees` about its centre, with free
// space on its right.
struct PdfRotated final : PdfBlock {
    PdfBlockPtr child;
    double degrees = 0;
    double rightSpace = 0;

    PdfRotated(PdfBlockPtr c, double d, double r) : child(std::move(c)), degrees(d), rightSpace(r) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;

private:
    QSizeF boundingSize() const;
};

// A line across the full width.
struct PdfRule final : PdfBlock {
    double thickness = 1;
    QColor color;

    PdfRule(double t, QColor c) : thickness(t), color(std::move(c)) {}
    double height(double) const override { return thickness; }
    double naturalWidth() const override { return 0; }
    void paint(QPainter& painter, const QRectF& box) const override;
};

// Rows one under the other that divide only between rows. The lead (a heading) and the header
// row open the table and stay with its first row; with repeatHeader the header opens every page
// the table reaches as well.
struct PdfTable final : PdfBlock {
    PdfBlockPtr header;  // may be null
    std::vector<PdfBlockPtr> rows;
    bool repeatHeader = false;
    PdfBlockPtr lead;  // may be null

    PdfTable(PdfBlockPtr h, std::vector<PdfBlockPtr> r, bool repeat, PdfBlockPtr l = nullptr)
        : header(std::move(h)), rows(std::move(r)), repeatHeader(repeat), lead(std::move(l)) {}
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
    std::optional<PdfSplit> split(double width, double available) const override;
};

}  // namespace erp_module
