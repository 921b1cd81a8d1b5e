/*
 * Places one child over the widget's whole size, shifted and faded by the controller's current
 * value. Value changes and resizes both end in apply(), which takes offset and opacity from the
 * same curved progress, so the slide and the fade stay in step.
 */
#include "core_module/src/ui/animation/lr_animation.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QVariantAnimation>

namespace core_module {

LRAnimation::LRAnimation(QWidget* child, QVariantAnimation* controller, QPointF begin, QPointF end,
                         QWidget* parent)
    : QWidget(parent),
      child_(child),
      controller_(controller),
      begin_(begin),
      end_(end),
      opacity_(new QGraphicsOpacityEffect(this)) {
    if (child_) {
        child_->setParent(this);
        child_->setGraphicsEffect(opacity_);
    }
    if (controller_) connect(controller_, &QVariantAnimation::valueChanged, this, [this] { apply(); });
    apply();
}

qreal LRAnimation::curved() const {
    // Without a controller the progress counts as finished: the child sits at end_, fully opaque.
    const qreal t = controller_ ? std::clamp(controller_->currentValue().toReal(), 0.0, 1.0) : 1.0;
    // At t = 0.5 this gives 0.75, so the default offset of 200 has already shrunk to 50.
    return 1.0 - (1.0 - t) * (1.0 - t);  // decelerate
}

QPointF LRAnimation::animationOffset() const {
    return begin_ + (end_ - begin_) * curved();
}

qreal LRAnimation::animationOpacity() const {
    return curved();
}

void LRAnimation::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    apply();
}

void LRAnimation::apply() {
    if (!child_) return;
    child_->setGeometry(QRect(animationOffset().toPoint(), size()));
    opacity_->setOpacity(animationOpacity());
}

}  // namespace core_module
