/*
 * Draws the shapes a paint widget shows: rings, dashed borders, tracks, tickets and a border with
 * a turning gradient. Each paint() derives its geometry from the size it is given and from the
 * painter's own fields, and keeps nothing between calls. Where shouldRepaint() is defined here, it
 * first checks that the old painter is of the same class, then compares fields. The angle, pen and
 * sweep helpers at the top keep clockwise radians and flat dash ends the same for the shapes that
 * use them.
 */
#include "core_module/src/ui/painter/painters.h"

#include <QConicalGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace core_module {

namespace {

constexpr double kPi = std::numbers::pi;

// Angles here are radians clockwise from the x axis (y points down); Qt counts degrees the
// other way round.
qreal qtDegrees(double clockwiseRadians) {
    // The top of a circle, 3 * pi / 2 clockwise, becomes -270, which Qt reads as 90, also the top.
    // The same negation turns a sweep length into a clockwise one.
    return -clockwiseRadians * 180.0 / kPi;
}

// Dashes end where they end: Qt's default square cap would add half the width at each end and
// close the gaps.
QPen dashPen(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::FlatCap);
}

// A sweep gradient that runs clockwise from `startRadians` through `colors` at `stops`.
QConicalGradient clockwiseSweep(const QPointF& centre, double startRadians, const QList<QColor>& colors,
                                const QList<qreal>& stops) {
    // Stop 0.25 is set at 0.75, three quarters of a turn counter-clockwise, which is a quarter
    // clockwise from the start. Colours without a matching stop are left out.
    QConicalGradient g(centre, qtDegrees(startRadians));
    // Qt's conical gradient turns counter-clockwise: position c is the clockwise fraction 1 - c
    for (qsizetype i = 0; i < colors.size() && i < stops.size(); ++i) g.setColorAt(1.0 - stops[i], colors[i]);
    return g;
}

template <class T>
const T* same(const CustomPainter& p) {
    // Null for a painter of another class, which the callers take as a reason to repaint.
    return dynamic_cast<const T*>(&p);
}

}  // namespace

void CirclePaint::paint(QPainter& painter, const QSizeF& size) const {
    const qreal w = size.width(), h = size.height();
    const qreal r = h / 2;
    if (r <= 0) return;
    const QColor blue = QColor::fromRgba(0xFF0468BFu);
    // blue at the top, turning clockwise to white just before the top again
    const QConicalGradient sweep =
        clockwiseSweep(QPointF(h / 2, h / 2), 3 * kPi / 2, {blue, Qt::white}, {0, 1});
    painter.setPen(QPen(QBrush(sweep), strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The angle left free on each side of the top, where blue meets white. In a square box with a
    // stroke of 10 and r = 50, b is 0.14, a gap of 14 along the circle; the round caps take 5 at
    // each end, so about 4 stays open and neither cap crosses the colour seam.
    const double b = strokeWidth * 0.7 / r;
    QPainterPath arc;
    const QRectF square(0, 0, w, w);
    arc.arcMoveTo(square, qtDegrees(3 * kPi / 2 + b));
    arc.arcTo(square, qtDegrees(3 * kPi / 2 + b), qtDegrees(2 * kPi - 2 * b));
    painter.drawPath(arc);
}

void PopupTrianglePainter::paint(QPainter& painter, const QSizeF& size) const {
    const qreal w = size.width(), h = size.height();
    QPainterPath path;
    // Two pieces share the slanted line from the left corner: the rounded tip below it and the
    // large triangle above it. They don't overlap, so the default odd-even fill covers both. The
    // tip's curve bottoms out at about 1.0 * h, although its control points lie at 1.05 * h.
    path.moveTo(0, 0);
    path.lineTo(0.66 * w, 0.86 * h);
    path.cubicTo(0.58 * w, 1.05 * h, 0.42 * w, 1.05 * h, 0.34 * w, 0.86 * h);
    path.lineTo(0, 0);
    path.lineTo(w, 0);
    path.lineTo(0.66 * w, 0.86 * h);
    painter.fillPath(path, color);
}

bool PopupTrianglePainter::shouldRepaint(const CustomPainter& old) const {
    const auto* o = same<PopupTrianglePainter>(old);
    return !o || o->color != color;
}

void DashedBorderPainter::paint(QPainter& painter, const QSizeF& size) const {
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    painter.strokePath(dashPath(outline, dashLength, gapLength), dashPen(color, strokeWidth));
}

bool DashedBorderPainter::shouldRepaint(const CustomPainter& old) const {
    const auto* o = same<DashedBorderPainter>(old);
    return !o || o->color != color || o->strokeWidth != strokeWidth || o->dashLength != dashLength ||
           o->gapLength != gapLength || o->radius != radius;
}

bool RedeemDashedBorderPainter::shouldRepaint(const CustomPainter& old) const {
    const auto* o = same<RedeemDashedBorderPainter>(old);
    return !o || o->color != color;
}

void StepTrackPainter::paint(QPainter& painter, const QSizeF& size) const {
    // One marker has nothing to connect to, and a count of zero would divide by zero below.
    if (stepCount <= 1) return;
    // Markers sit at the middle of equal columns. With a width of 300 and 3 steps, c is 100, the
    // first two markers are at 50 and 150, and the dashes between them run from 78 to 122.
    const qreal c = size.width() / stepCount;
    const qreal y = size.height() / 2;
    // 28 = the marker's half width (12) plus a gap of 16 on each side of a marker
    QPainterPath dashes;
    for (int i = 0; i <= stepCount - 2; ++i) {
        const qreal start = (i + 0.5) * c + 28;
        const qreal end = (i + 1.5) * c - 28;
        // Columns of 56 or narrower leave no room between the two margins.
        if (start >= end) continue;
        // Two on, two off; the round caps of the 1 wide pen lengthen each dash by half a pixel at
        // both ends.
        for (qreal x = start; x < end; x += 4) {
            dashes.moveTo(x, y);
            dashes.lineTo(std::min(x + 2, end), y);
        }
    }
    painter.strokePath(dashes, QPen(color, 1, Qt::SolidLine, Qt::RoundCap));
}

bool StepTrackPainter::shouldRepaint(const CustomPainter& old) const {
    const auto* o = same<StepTrackPainter>(old);
    return !o || o->stepCount != stepCount || o->color != color;
}

void VerticalLinePainter::paint(QPainter& painter, const QSizeF& size) const {
    const qreal h = size.height();
    qreal top = 0, bottom = 0;
    // 0 is the full height, 1 the upper half, 2 the lower half, and another value draws nothing.
    // In stacked rows, 1, then 0s, then 2 join into one line from the middle of the first row to
    // the middle of the last.
    switch (segment) {
        case 0:
            top = 0, bottom = h;
            break;
        case 1:
            top = 0, bottom = h / 2;
            break;
        case 2:
            top = h / 2, bottom = h;
            break;
        default:
            return;
    }
    painter.fillRect(QRectF(left, top, lineWidth, bottom - top), color);
}

bool VerticalLinePainter::shouldRepaint(const CustomPainter& old) const {
    const auto* o = same<VerticalLinePainter>(old);
    return !o || o->color != color || o->lineWidth != lineWidth || o->left != left || o->segment != segment;
}

void PromotionSelectedCornerPainter::paint(QPainter& painter, const QSizeF& size) const {
    const qreal w = size.width(), h = size.height();
    QPainterPath corner;
    corner.moveTo(0, 0);
    corner.lineTo(w, 0);
    corner.lineTo(w, h);
    corner.closeSubpath();
    painter.fillPath(corner, color);
    QPainterPath tick;
    // Each tick point has a smaller share of the height than of the width, which keeps it above
    // the diagonal and so on the coloured corner.
    tick.moveTo(0.56 * w, 0.24 * h);
    tick.lineTo(0.68 * w, 0.36 * h);
    tick.lineTo(0.86 * w, 0.16 * h);
    painter.strokePath(tick, QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

bool PromotionSelectedCornerPainter::shouldRepaint(const CustomPainter& old) const {
    const auto* o = same<PromotionSelectedCornerPainter>(old);
    return !o || o->color != color;
}

void CouponTicketPainter::paint(QPainter& painter, const QSizeF& size) const {
    const qreal w = size.width(), h = size.height();
    const qreal x = dividerX(w);
    QPainterPath ticket;
    ticket.addRoundedRect(QRectF(0, 0, w, h), 8, 8);
    // The clip rounds the corners of the two colour halves. It must be undone before the outline
    // is stroked, or the outer half of the dashes and of the notches would be cut away.
    painter.save();
    painter.setClipPath(ticket);
    painter.fillRect(QRectF(0, 0, x, h), leftColor);
    painter.fillRect(QRectF(x, 0, w - x, h), rightColor);
    painter.restore();
    painter.strokePath(dashPath(ticket, 4, 4), dashPen(rightColor, 1));
    QPainterPath divider;
    divider.moveTo(x, 0);
    divider.lineTo(x, h);
    painter.strokePath(dashPath(divider, 4, 4), dashPen(dividerColor, 1));
    // The notches are discs in the divider's colour, centred on the top and bottom edges rather
    // than cut out of the ticket. They come last to cover the ends of the dashed divider, and
    // without NoPen they would get an outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(dividerColor);
    painter.drawEllipse(QPointF(x, 0), notchRadius, notchRadius);
    painter.drawEllipse(QPointF(x, h), notchRadius, notchRadius);
}

bool CouponTicketPainter::shouldRepaint(const CustomPainter& old) const {
    const auto* o = same<CouponTicketPainter>(old);
    return !o || o->leftColor != leftColor || o->rightColor != rightColor ||
           o->dividerColor != dividerColor || o->ratio != ratio || o->notchRadius != notchRadius;
}

void LabelTrianglePainter::paint(QPainter& painter, const QSizeF& size) const {
    QPainterPath path;
    path.moveTo(0, size.height());
    path.lineTo(size.width(), size.height());
    path.lineTo(0, 0);
    path.closeSubpath();
    painter.fillPath(path, Qt::white);
}

void DashedCirclePainter::paint(QPainter& painter, const QSizeF& size) const {
    if (radius <= 0) return;
    const QRectF circle(size.width() / 2 - radius, size.height() / 2 - radius, 2 * radius, 2 * radius);
    QPainterPath arcs;
    // A length divided by the radius is its angle. With radius 10, dash 4 and gap 2, a dash starts
    // every 0.6 radians, which makes 11; the last starts at 6.0 and is cut from 0.4 to about 0.28
    // so that it doesn't run over the first.
    for (double start = 0; start < 2 * kPi; start += (dashLength + gapLength) / radius) {
        const double sweep = std::min(dashLength / radius, 2 * kPi - start);
        arcs.arcMoveTo(circle, qtDegrees(start));
        arcs.arcTo(circle, qtDegrees(start), qtDegrees(sweep));
        // A period of zero or less would never bring start up to the full turn, so one piece is
        // drawn and the loop ends.
        if (dashLength + gapLength <= 0) break;
    }
    painter.strokePath(arcs, dashPen(color, strokeWidth));
}

bool DashedCirclePainter::shouldRepaint(const CustomPainter& old) const {
    const auto* o = same<DashedCirclePainter>(old);
    return !o || o->radius != radius || o->strokeWidth != strokeWidth || o->color != color ||
           o->dashLength != dashLength || o->gapLength != gapLength;
}

QList<QColor> FlowingBorderPainter::defaultColors() {
    return {QColor::fromRgba(0xFFC544F7u), QColor::fromRgba(0xFF004CFFu), QColor::fromRgba(0xFFF2F6FFu),
            QColor::fromRgba(0xFF008F1Au)};
}

QList<qreal> FlowingBorderPainter::evenStops(qsizetype n) {
    // A single stop would divide by zero below. Five entries give 0, 0.25, 0.5, 0.75 and 1.
    if (n <= 1) return {0};
    QList<qreal> stops;
    for (qsizetype i = 0; i < n; ++i) stops << qreal(i) / qreal(n - 1);
    return stops;
}

void FlowingBorderPainter::paint(QPainter& painter, const QSizeF& size) const {
    const qreal w = size.width(), h = size.height();
    if (w <= 0 || h <= 0 || colors.isEmpty()) return;
    const QRectF base(0.5, 0.5, w - 1, h - 1);
    const qreal s = std::clamp<qreal>(borderWidth, 0.5, 4);
    QList<QColor> ring = colors;
    // Repeating the first colour at the end closes the sweep without a visible jump where it
    // starts.
    ring << colors.first();
    const QList<qreal> stops = evenStops(ring.size());

    auto shrink = [](const QRectF& r, qreal by) {
        QRectF out = r.adjusted(by, by, -by, -by);
        // A box narrower than twice the inset would otherwise give a negative size.
        if (out.width() < 0) out.setWidth(0);
        if (out.height() < 0) out.setHeight(0);
        return out;
    };

    // glow: a wider, faint copy under the line, stroked three times wider and wider so its edges fade
    // as a blur's would; painted straight onto the ring, as the border repaints on every frame
    {
        // Half the narrowest glow pen, whose outer edge therefore lies on base; the wider layers
        // reach beyond it.
        const qreal by = (s + 1) / 2;
        const QRectF glowRect = shrink(base, by);
        const qreal glowRadius = std::max<qreal>(0, radius - by);
        struct Layer {
            qreal extraWidth, alpha;
        };
        // With s = 2 the pens are 7, 5 and 3 wide. All three overlap in the middle, adding up to
        // an opacity of about 0.17, while the outermost rim has only 0.05.
        for (const Layer layer : {Layer{4, 0.05}, Layer{2, 0.06}, Layer{0, 0.07}}) {
            QList<QColor> faint = ring;
            for (QColor& c : faint) c.setAlphaF(layer.alpha);
            const QConicalGradient g = clockwiseSweep(glowRect.center(), angle, faint, stops);
            painter.setPen(
                QPen(QBrush(g), s + 1 + layer.extraWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(glowRect, glowRadius, glowRadius);
        }
    }

    // Insetting by half the pen puts the line's outer edge on base, and taking the same amount off
    // the radius keeps the corners concentric with it.
    const qreal by = s / 2;
    const QRectF lineRect = shrink(base, by);
    const qreal lineRadius = std::max<qreal>(0, radius - by);
    const QConicalGradient g = clockwiseSweep(lineRect.center(), angle, ring, stops);
    painter.setPen(QPen(QBrush(g), s));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(lineRect, lineRadius, lineRadius);
}

QConicalGradient FlowingBorderPainter::sweep(const QSizeF& size) const {
    QList<QColor> ring = colors;
    // An empty list has no first colour to repeat; the gradient then gets no stops.
    if (!colors.isEmpty()) ring << colors.first();
    return clockwiseSweep(QRectF(QPointF(0, 0), size).center(), angle, ring, evenStops(ring.size()));
}

bool FlowingBorderPainter::shouldRepaint(const CustomPainter& old) const {
    const auto* o = same<FlowingBorderPainter>(old);
    if (!o) return true;
    if (o->angle != angle) return true;
    // At an equal angle, different colours count only when this painter, the new one, has
    // colorsFromControl set.
    return colorsFromControl && o->colors != colors;
}

}  // namespace core_module
