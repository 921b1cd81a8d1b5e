/*
 * Paints and drives a footer button whose state follows from whether Params holds a tap action:
 * that alone decides enabling and cursor, and for a filled button its colour. A left release
 * inside it ends in press(), which runs the action.
 */
#include "pos_module/src/screen/refund/view/footer_button.h"

#include "core_module/src/design/r.h"

#include <QMouseEvent>
#include <QPainter>

namespace pos_module {

using core_module::R;

FooterButton::FooterButton(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    setObjectName(params_.objectName);
    setAccessibleName(params_.label);
    setFixedHeight(params_.height);
    setEnabled(isActionable());
    setCursor(isActionable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FooterButton::press() {
    // the callback may replace this button: run a copy
    if (auto onTap = params_.onTap) onTap();
}

QSize FooterButton::sizeHint() const {
    const QFont font = R::style().bodyLarge.bold().font();
    return {QFontMetrics(font).horizontalAdvance(params_.label) + 32, params_.height};
}

void FooterButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor grey = QColor::fromRgba(0xFFD0D5DDu);
    QColor fill = R::colorThemeExtension().colors->theme;
    QColor text = Qt::white;
    if (params_.outlined) {
        fill = Qt::white;
        text = R::color().text1;
        p.setPen(QPen(grey, 1));
    } else {
        p.setPen(Qt::NoPen);
        // Only the filled form turns grey; an outlined button looks the same without an action.
        if (!isActionable()) fill = grey;
    }
    p.setBrush(fill);
    // The half-pixel inset keeps the 1 px border inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.setFont(R::style().bodyLarge.bold().font());
    p.setPen(text);
    p.drawText(rect(), Qt::AlignCenter, params_.label);
}

void FooterButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the button is dropped, so a user can slide off to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

}  // namespace pos_module
