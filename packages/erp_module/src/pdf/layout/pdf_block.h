#pragma once

// The blocks only the ERP documents draw, over the shared layout layer.

#include "core_module/src/helper/pdf_block.h"

#include <QColor>
#include <QImage>
#include <QSizeF>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QRectF;

namespace erp_module {

using namespace core_module::pdf_layout;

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
