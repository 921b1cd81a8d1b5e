#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace zu_devora_zar {

// The short bar under the selected tab: a fixed width, centred on the tab, a little above its
// bottom edge, whatever the tab's own width.
class CustomTabIndicator {
public:
    struct BorderSide {
        QColor color;
        qreal width = 3;
    };

    CustomTabIndicator(BorderSide borderSide, qreal indicatorWidth = 52, qreal bottomOffset = 2)
        : borderSide_(std::move(borderSide)), indicatorWidth_(indicatorWidth), bottomOffset_(bottomOffset) {}

    QRectF indicatorRect(const QRectF& tab) const;
    void paint(QPainter& painter, const QRectF& tab) const;
    QPainterPath clipPath(const QRectF& tab) const;

private:
    BorderSide borderSide_;
    qreal indicatorWidth_;
    qreal bottomOffset_;
};

}  // namespace zu_devora_zar
