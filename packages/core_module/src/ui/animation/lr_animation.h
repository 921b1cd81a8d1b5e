#pragma once

#include <QPointF>
#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace core_module {

// Slides its child in from `begin` (200 to the right) to its place while fading it in, along
// a decelerating curve, as fast as the caller runs `controller` (0 to 1). The controller stays
// the caller's.
class LRAnimation : public QWidget {
    Q_OBJECT
public:
    LRAnimation(QWidget* child, QVariantAnimation* controller, QPointF begin = {200, 0}, QPointF end = {0, 0},
                QWidget* parent = nullptr);

    QPointF animationOffset() const;
    qreal animationOpacity() const;
    QWidget* child() const { return child_; }
    QVariantAnimation* controller() const { return controller_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    qreal curved() const;

    QWidget* child_;
    QVariantAnimation* controller_;
    QPointF begin_;
    QPointF end_;
    QGraphicsOpacityEffect* opacity_;
};

}  // namespace core_module
