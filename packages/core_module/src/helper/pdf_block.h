#pragma once

// A small multi-page layout layer over QPainter, free of documents: blocks tell their height for a
// width and paint themselves into a box. Units are points; paint through a painter scaled so that
// one unit is one point. Blocks that may continue on the next page divide themselves (split). The
// ERP documents and the receipts build on it, each adding the blocks only it draws, and take its
// names with `using namespace core_module::pdf_layout;`.

#include "core_base/src/helper/text_direction.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFont;
class QPainter;
class QRectF;

namespace core_module::pdf_layout {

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

    bool operator==(const PdfInsets&) const = default;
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

    bool operator==(const PdfTextStyle&) const = default;
};

// Text that wraps inside its width (QTextLayout); a text taller than the rest of a page divides
// between its lines.
struct PdfText final : PdfBlock {
    QString text;
    PdfTextStyle style;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString family;  // empty: the default font

    // a page lays out left to right: the marks of a right-to-left screen's runs stay off it
    PdfText(QString t, PdfTextStyle s, Qt::Alignment a, QString f)
        : text(core_module::withoutDirectionMarks(t)), style(s), alignment(a), family(std::move(f)) {}
    QFont font() const;
    double height(double width) const override;
    double naturalWidth() const override;
    void paint(QPainter& painter, const QRectF& box) const override;
    std::optional<PdfSplit> split(double width, double available) const override;

    struct LaidOut;

private:
    // a block is asked its height many times while the pages are laid out; one thread at a time
    mutable std::optional<std::pair<double, double>> heightAt_;  // width, height
    mutable std::optional<double> naturalWidth_;
    // the lines laid out for that height, kept for the paint that follows and let go by it
    mutable std::shared_ptr<const LaidOut> laidOut_;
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

}  // namespace core_module::pdf_layout
