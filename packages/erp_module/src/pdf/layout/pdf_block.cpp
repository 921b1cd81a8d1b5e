/*
 * Measures, paints and splits the blocks that make up a PDF page. A container asks a child for its
 * height at a given width and then passes it a box to paint in, so the two calculations must agree
 * or neighbours would overlap. Wrappers derive their size from the child's, and a table can also
 * be cut in two when height runs out.
 */
#include "erp_module/src/pdf/layout/pdf_block.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace erp_module {

namespace {

QPainterPath pdfBlockOutline(const QRectF& r, double radius, PdfDecoratedBox::Corners corners) {
    QPainterPath path;
    if (radius <= 0) {
        path.addRect(r);
        return path;
    }
    if (corners == PdfDecoratedBox::Corners::all) {
        path.addRoundedRect(r, radius, radius);
        return path;
    }
    // Only the top corners are rounded from here on. arcTo takes the bounding square of the full
    // circle, hence the diameter, and a sweep of -90 runs clockwise.
    const double d = 2 * radius;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

}  // namespace

double PdfFixedBox::naturalWidth() const {
    return boxWidth.value_or(child->naturalWidth());
}

// Centres the child vertically: with boxHeight 40, a child 10 high starts 15 below the top. A
// child taller than boxHeight sticks out equally above and below.
void PdfFixedBox::paint(QPainter& painter, const QRectF& box) const {
    const double w = std::min(box.width(), naturalWidth());
    const double h = child->height(w);
    child->paint(painter, QRectF(box.x(), box.y() + (boxHeight - h) / 2, w, h));
}

double PdfDecoratedBox::height(double width) const {
    // The clamp keeps the child from being measured at a negative width: a width of 10 with
    // padding 8 measures it at 0.
    return child->height(std::max(0.0, width - 2 * padding)) + 2 * padding;
}

double PdfDecoratedBox::naturalWidth() const {
    return child->naturalWidth() + 2 * padding;
}

void PdfDecoratedBox::paint(QPainter& painter, const QRectF& box) const {
    const QRectF area(box.x(), box.y(), box.width(), height(box.width()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (fill) painter.fillPath(pdfBlockOutline(area, radius, corners), *fill);
    if (border) {
        QPen pen(*border);
        pen.setWidthF(1);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A stroke is centred on its path, so insetting by half the pen width of 1 keeps the
        // border inside the area.
        painter.drawPath(pdfBlockOutline(area.adjusted(0.5, 0.5, -0.5, -0.5), radius, corners));
    }
    painter.restore();
    child->paint(painter, area.adjusted(padding, padding, -padding, -padding));
}

void PdfImage::paint(QPainter& painter, const QRectF& box) const {
    if (image.isNull() || image.width() == 0 || image.height() == 0) return;
    // The smaller ratio fits the whole image without distortion: 200 by 100 in a 50 by 50 space
    // scales by 0.25 to 50 by 25, and is then centred.
    const double scale = std::min(imageWidth / image.width(), imageHeight / image.height());
    const double w = image.width() * scale;
    const double h = image.height() * scale;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawImage(QRectF(box.x() + (box.width() - w) / 2, box.y() + (imageHeight - h) / 2, w, h), image);
    painter.restore();
}

// Gives the upright rectangle enclosing the turned child; at 90 degrees, 100 by 20 becomes 20 by
// 100. The absolute values keep both sides positive at any angle.
QSizeF PdfRotated::boundingSize() const {
    const double w = child->naturalWidth();
    const double h = child->height(w);
    const double angle = degrees * std::numbers::pi / 180;
    const double c = std::abs(std::cos(angle));
    const double s = std::abs(std::sin(angle));
    return {w * c + h * s, w * s + h * c};
}

double PdfRotated::height(double) const {
    return boundingSize().height();
}

double PdfRotated::naturalWidth() const {
    return boundingSize().width() + rightSpace;
}

void PdfRotated::paint(QPainter& painter, const QRectF& box) const {
    const QSizeF bounds = boundingSize();
    const double w = child->naturalWidth();
    const double h = child->height(w);
    painter.save();
    // Moving the origin to the centre of the bounds first makes the child turn about its own
    // middle and stay within them.
    painter.translate(box.x() + bounds.width() / 2, box.y() + bounds.height() / 2);
    painter.rotate(-degrees);  // the page's y axis points down: negative turns counter-clockwise
    child->paint(painter, QRectF(-w / 2, -h / 2, w, h));
    painter.restore();
}

void PdfRule::paint(QPainter& painter, const QRectF& box) const {
    painter.fillRect(QRectF(box.x(), box.y(), box.width(), thickness), color);
}

double PdfTable::height(double width) const {
    double h = (lead ? lead->height(width) : 0) + (header ? header->height(width) : 0);
    for (const auto& r : rows) h += r->height(width);
    return h;
}

double PdfTable::naturalWidth() const {
    double w = std::max(header ? header->naturalWidth() : 0, lead ? lead->naturalWidth() : 0);
    for (const auto& r : rows) w = std::max(w, r->naturalWidth());
    return w;
}

void PdfTable::paint(QPainter& painter, const QRectF& box) const {
    double y = box.y();
    auto paintOne = [&](const PdfBlockPtr& block) {
        const double h = block->height(box.width());
        block->paint(painter, QRectF(box.x(), y, box.width(), h));
        y += h;
    };
    if (lead) paintOne(lead);
    if (header) paintOne(header);
    for (const auto& r : rows) paintOne(r);
}

// With 100 available, a header of 30 and rows of 40, one row fits (70) and the second would reach
// 110. The result is empty both when no row fits and when all do, so the caller has to tell these
// apart by height.
std::optional<PdfSplit> PdfTable::split(double width, double available) const {
    double used = (lead ? lead->height(width) : 0) + (header ? header->height(width) : 0);
    std::size_t fitting = 0;
    while (fitting < rows.size()) {
        const double h = rows[fitting]->height(width);
        if (used + h > available) break;
        used += h;
        ++fitting;
    }
    if (fitting == 0 || fitting == rows.size()) return std::nullopt;
    const auto cut = rows.begin() + std::ptrdiff_t(fitting);
    // The lead stays with the head alone. The tail keeps the repeat flag, so a later split repeats
    // the header again.
    return PdfSplit{
        .head = std::make_shared<PdfTable>(header, std::vector<PdfBlockPtr>(rows.begin(), cut), false, lead),
        .tail = std::make_shared<PdfTable>(repeatHeader ? header : nullptr,
                                           std::vector<PdfBlockPtr>(cut, rows.end()), repeatHeader)};
}

}  // namespace erp_module
