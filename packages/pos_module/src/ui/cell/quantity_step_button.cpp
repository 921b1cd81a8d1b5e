/*
 * Paints a square button from the look its owner sets; state such as enabled or disabled shows
 * only through that look.
 */
#include "pos_module/src/ui/cell/quantity_step_button.h"

#include "pos_module/src/ui/cell/cell_icon.h"

#include <QPainter>

namespace pos_module {

QuantityStepButton::QuantityStepButton(Sign sign, QWidget* parent) : QAbstractButton(parent), sign_(sign) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    setFocusPolicy(Qt::NoFocus);  // a tap must not take the focus from the field
}

void QuantityStepButton::setLook(const Look& look) {
    // The quantity selector sets the look on each text change, so an equal look returns here
    // without a repaint.
    if (look_ == look) return;
    look_ = look;
    update();
}

void QuantityStepButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    // The largest centred square: a 60 by 40 button draws a 40 px box from x 10 to 50, with a 24
    // px icon after the 20% inset on each side.
    const QRectF box(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
    p.setPen(QPen(look_.border, 1));
    p.setBrush(look_.fill);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const QRectF icon = box.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    CellIcon::paint(p, sign_ == Sign::plus ? QStringLiteral("add") : QStringLiteral("remove"), icon,
                    look_.icon);
}

}  // namespace pos_module
