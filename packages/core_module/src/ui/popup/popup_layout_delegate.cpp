/*
 * Computes where a popup panel goes from plain rectangles. maxHeight limits the panel, and
 * position then takes its final size, picks the side through placesAbove and moves the result into
 * the safe area.
 */
#include "core_module/src/ui/popup/popup_layout_delegate.h"

#include <algorithm>

namespace core_module {

// An overlay of 400 by 800 without padding and with a bottom inset of 300 gives a rectangle at
// (10, 10) of 380 by 480.
QRectF PopupLayoutDelegate::safeRect(const QSizeF& overlay, const QMarginsF& padding, qreal insetsBottom) {
    return {padding.left() + kSafeMargin, padding.top() + kSafeMargin,
            overlay.width() - padding.left() - padding.right() - 2 * kSafeMargin,
            overlay.height() - padding.top() - padding.bottom() - insetsBottom - 2 * kSafeMargin};
}

qreal PopupLayoutDelegate::roomAbove() const {
    return std::max<qreal>(0, anchor.top() - safe.top());
}

qreal PopupLayoutDelegate::roomBelow() const {
    return std::max<qreal>(0, safe.bottom() - anchor.bottom());
}

qreal PopupLayoutDelegate::maxHeight() const {
    switch (verticalPlacement) {
        case PopupVerticalPlacement::above:
            return roomAbove();
        case PopupVerticalPlacement::below:
            return roomBelow();
        case PopupVerticalPlacement::automatic:
            break;
    }
    // Matches placesAbove: a panel too tall for the room below goes to the roomier side, where
    // this limit lets it fit.
    return std::max(roomAbove(), roomBelow());
}

bool PopupLayoutDelegate::placesAbove(const QSizeF& panel) const {
    switch (verticalPlacement) {
        case PopupVerticalPlacement::above:
            return true;
        case PopupVerticalPlacement::below:
            return false;
        case PopupVerticalPlacement::automatic:
            break;
    }
    // With 200 below and 300 above, a height of 250 goes above and 150 stays below.
    return panel.height() > roomBelow() && roomAbove() >= roomBelow();
}

QPointF PopupLayoutDelegate::position(const QSizeF& panel) const {
    qreal x = alignCenter ? anchor.center().x() - panel.width() / 2 : anchor.left();
    // the lower bound wins when the panel is wider than the safe area: it starts at its left edge
    x = std::max(safe.left(), std::min(x, safe.right() - panel.width()));
    qreal y = placesAbove(panel) ? anchor.top() - panel.height() : anchor.bottom();
    y = std::max(safe.top(), std::min(y, safe.bottom() - panel.height()));
    return {x, y};
}

}  // namespace core_module
