#pragma once

#include "zu_devora_zar/src/single_gesture_detector.h"

#include <functional>

namespace pos_module {

// The blue "Promotion" ribbon of a mobile cart line, with a triangle over its left end; a tap
// (150 ms guard) calls onTap.
class PromotionLabel : public zu_devora_zar::SingleGestureDetector {
    Q_OBJECT
public:
    explicit PromotionLabel(std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pos_module
