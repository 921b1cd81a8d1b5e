#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace core_module {

// Where the anchored popup's panel goes relative to its anchor. `automatic` puts it below unless
// it does not fit there and there is at least as much room above.
enum class PopupVerticalPlacement { automatic, below, above };

// The placement rule of the anchored popup, free of widgets so that it can be checked by itself.
struct PopupLayoutDelegate {
    static constexpr qreal kSafeMargin = 10;

    QRectF anchor;
    QRectF safe;
    bool alignCenter = true;
    PopupVerticalPlacement verticalPlacement = PopupVerticalPlacement::automatic;

    // The overlay less the screen padding, the keyboard (insetsBottom) and 10 on every side.
    static QRectF safeRect(const QSizeF& overlay, const QMarginsF& padding, qreal insetsBottom);

    qreal roomAbove() const;
    qreal roomBelow() const;
    // The tallest the panel may be for the placement.
    qreal maxHeight() const;
    qreal maxWidth() const { return safe.width(); }
    bool placesAbove(const QSizeF& panel) const;
    // Top-left corner of a panel of that size, kept inside the safe rectangle.
    QPointF position(const QSizeF& panel) const;
};

}  // namespace core_module
