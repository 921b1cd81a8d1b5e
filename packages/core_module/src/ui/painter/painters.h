#pragma once

#include "core_module/src/ui/painter/custom_paint.h"

#include <QColor>
#include <QList>

class QConicalGradient;

namespace core_module {

// Gradient ring, open at the top just wide enough for its round caps: the spinner of
// CustomLoading. Always repaints (it turns).
class CirclePaint : public CustomPainter {
public:
    explicit CirclePaint(qreal strokeWidth) : strokeWidth(strokeWidth) {}
    void paint(QPainter& painter, const QSizeF& size) const override;
    bool shouldRepaint(const CustomPainter&) const override { return true; }
    qreal strokeWidth;
};

// Downward triangle with a rounded tip: the arrow of the anchored popup (16 x 8).
class PopupTrianglePainter : public CustomPainter {
public:
    explicit PopupTrianglePainter(QColor color = Qt::white) : color(color) {}
    void paint(QPainter& painter, const QSizeF& size) const override;
    bool shouldRepaint(const CustomPainter& old) const override;
    QColor color;
};

// Dashed rounded rectangle filling the box.
class DashedBorderPainter : public CustomPainter {
public:
    DashedBorderPainter(QColor color, qreal strokeWidth, qreal dashLength, qreal gapLength, qreal radius)
        : color(color),
          strokeWidth(strokeWidth),
          dashLength(dashLength),
          gapLength(gapLength),
          radius(radius) {}
    void paint(QPainter& painter, const QSizeF& size) const override;
    bool shouldRepaint(const CustomPainter& old) const override;
    QColor color;
    qreal strokeWidth, dashLength, gapLength, radius;
};

// The dashed border of the redeem customer selector; repaints when its colour changes.
class RedeemDashedBorderPainter : public DashedBorderPainter {
public:
    using DashedBorderPainter::DashedBorderPainter;
    bool shouldRepaint(const CustomPainter& old) const override;
};

// Short dashes between the markers of a step header.
class StepTrackPainter : public CustomPainter {
public:
    StepTrackPainter(int stepCount, QColor color) : stepCount(stepCount), color(color) {}
    void paint(QPainter& painter, const QSizeF& size) const override;
    bool shouldRepaint(const CustomPainter& old) const override;
    int stepCount;
    QColor color;
};

// One segment of a vertical timeline: 0 the whole height, 1 the top half, 2 the bottom half.
class VerticalLinePainter : public CustomPainter {
public:
    VerticalLinePainter(QColor color, qreal lineWidth, qreal left, int segment)
        : color(color), lineWidth(lineWidth), left(left), segment(segment) {}
    void paint(QPainter& painter, const QSizeF& size) const override;
    bool shouldRepaint(const CustomPainter& old) const override;
    QColor color;
    qreal lineWidth, left;
    int segment;
};

// Corner triangle with a white tick, on the selected promotion card.
class PromotionSelectedCornerPainter : public CustomPainter {
public:
    explicit PromotionSelectedCornerPainter(QColor color) : color(color) {}
    void paint(QPainter& painter, const QSizeF& size) const override;
    bool shouldRepaint(const CustomPainter& old) const override;
    QColor color;
};

// A two-part coupon ticket: main part and stub split at ratio : 1, notches top and bottom.
class CouponTicketPainter : public CustomPainter {
public:
    CouponTicketPainter(QColor leftColor, QColor rightColor, QColor dividerColor, qreal ratio,
                        qreal notchRadius)
        : leftColor(leftColor),
          rightColor(rightColor),
          dividerColor(dividerColor),
          ratio(ratio),
          notchRadius(notchRadius) {}
    void paint(QPainter& painter, const QSizeF& size) const override;
    bool shouldRepaint(const CustomPainter& old) const override;
    qreal dividerX(qreal width) const { return width * ratio / (ratio + 1); }
    QColor leftColor, rightColor, dividerColor;
    qreal ratio, notchRadius;
};

// White right triangle at the left end of a promotion tag.
class LabelTrianglePainter : public CustomPainter {
public:
    void paint(QPainter& painter, const QSizeF& size) const override;
    bool shouldRepaint(const CustomPainter&) const override { return false; }
};

// A dashed circle centred in the box.
class DashedCirclePainter : public CustomPainter {
public:
    DashedCirclePainter(qreal radius, qreal strokeWidth, QColor color, qreal dashLength, qreal gapLength)
        : radius(radius),
          strokeWidth(strokeWidth),
          color(color),
          dashLength(dashLength),
          gapLength(gapLength) {}
    void paint(QPainter& painter, const QSizeF& size) const override;
    bool shouldRepaint(const CustomPainter& old) const override;
    qreal radius, strokeWidth;
    QColor color;
    qreal dashLength, gapLength;
};

// A rounded border whose gradient runs around it (angle in radians), with a soft glow.
class FlowingBorderPainter : public CustomPainter {
public:
    static QList<QColor> defaultColors();

    // `colorsFromControl`: the copy whose colours its control passes also repaints for new colours.
    FlowingBorderPainter(qreal angle, QList<QColor> colors = defaultColors(), qreal borderWidth = 1,
                         qreal radius = 8, bool colorsFromControl = false)
        : angle(angle),
          colors(std::move(colors)),
          borderWidth(borderWidth),
          radius(radius),
          colorsFromControl(colorsFromControl) {}
    void paint(QPainter& painter, const QSizeF& size) const override;
    bool shouldRepaint(const CustomPainter& old) const override;
    // i / (n - 1) for n colours; the single stop 0 for one colour or none.
    static QList<qreal> evenStops(qsizetype n);
    // The line's colours swept clockwise from `angle` round the middle of `size`: the one brush that
    // every stroke of `paint` takes its colour from.
    QConicalGradient sweep(const QSizeF& size) const;
    qreal angle;
    QList<QColor> colors;
    qreal borderWidth, radius;
    bool colorsFromControl;
};

}  // namespace core_module
