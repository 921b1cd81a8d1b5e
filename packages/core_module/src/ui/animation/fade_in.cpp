/*
 * Runs a widget's opacity from 0 to 1 through a temporary graphics effect, which Qt deletes once
 * it is replaced or set to null.
 */
#include "core_module/src/ui/animation/fade_in.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace core_module {

void fadeIn(QWidget* widget, int durationMs, QEasingCurve curve) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    // Set before the effect is installed, so the widget gets no opaque repaint ahead of the
    // animation.
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    // owned by the effect: replacing the effect ends the animation with it
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [widget = QPointer<QWidget>(widget)] {
        if (widget) widget->setGraphicsEffect(nullptr);
    });
    animation->start();
}

}  // namespace core_module
