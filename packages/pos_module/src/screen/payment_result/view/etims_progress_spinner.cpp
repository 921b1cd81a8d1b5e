/*
 * Paints an open arc that turns while the widget lives: the timer moves the angle on and asks for
 * a repaint, and paintEvent() draws from that angle.
 */
#include "pos_module/src/screen/payment_result/view/etims_progress_spinner.h"

#include <QPainter>
#include <QPen>
#include <QTimer>

namespace pos_module {

EtimsProgressSpinner::EtimsProgressSpinner(QColor color, int size, qreal stroke, QWidget* parent)
    : QWidget(parent), color_(color), size_(size), stroke_(stroke), timer_(new QTimer(this)) {
    setFixedSize(size, size);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees make a turn, about 600 ms at 50 ms a step; the remainder
        // keeps the angle between 0 and 330.
        angle_ = (angle_ + 30) % 360;
        update();
    });
    timer_->start();
}

void EtimsProgressSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color_, stroke_, Qt::SolidLine, Qt::RoundCap));
    // Half the pen lies outside the arc's line, so a stroke of 2 in a 16 pixel widget leaves a 14
    // pixel box and nothing is cut off.
    const qreal inset = stroke_ / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise; the minus makes the growing
    // angle turn clockwise, and the span of 270 leaves a quarter open.
    painter.drawArc(box, -angle_ * 16, 270 * 16);
}

}  // namespace pos_module
