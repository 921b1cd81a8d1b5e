/*
 * Paints the face with QPainter calls in fixed coordinates, which one scaling step fits to the
 * widget's size.
 */
#include "pos_module/src/screen/online_payment/view/smiley_eyes_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace pos_module {

SmileyEyesPicture::SmileyEyesPicture(QSize size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size);
    // Mouse events pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Drawn in a 100 x 100 box: an orange face with round eyes and a flat, worried mouth.
void SmileyEyesPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At 50 x 50 both factors are 0.5, so the outer circle, 88 units wide, comes out 44 pixels
    // wide.
    p.scale(width() / 100.0, height() / 100.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFFFFE3C2u));
    p.drawEllipse(QRectF(6, 6, 88, 88));
    p.setBrush(QColor::fromRgba(0xFFFF9F1Cu));
    p.drawEllipse(QRectF(14, 14, 72, 72));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(30, 34, 14, 16));
    p.drawEllipse(QRectF(56, 34, 14, 16));
    p.setBrush(QColor::fromRgba(0xFF3A2A1Au));
    p.drawEllipse(QRectF(34, 39, 7, 8));
    p.drawEllipse(QRectF(60, 39, 7, 8));
    QPen mouth(QColor::fromRgba(0xFF3A2A1Au), 4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(mouth);
    QPainterPath line;
    line.moveTo(38, 66);
    line.quadTo(50, 61, 62, 66);
    // Without this the dark pupil brush would fill the area between the mouth's curve and its
    // ends.
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
}

}  // namespace pos_module
