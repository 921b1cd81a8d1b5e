#pragma once

#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace core_module {

struct BoxBorder {
    QColor color;
    qreal width = 1;
};

namespace detail {

// The box every shared button draws: fill, optional border, rounded corners, content centred
// in a row, taps through the tap guard. A box with a tap is a Tab stop and taps on Enter and Space.
class ButtonBox : public QWidget {
    Q_OBJECT
public:
    zu_devora_zar::SingleGestureDetector* gestureDetector() const { return detector_; }
    QColor color() const { return color_; }
    std::optional<BoxBorder> border() const { return border_; }
    qreal borderRadius() const { return radius_; }
    QMargins padding() const;
    // Whether a tap does anything now; assistive technology reads the button as disabled otherwise
    // (the buttons have no disabled look of their own).
    virtual bool isActionable() const { return bool(onTap_); }

protected:
    ButtonBox(QColor color, std::optional<BoxBorder> border, qreal radius, std::optional<QMargins> padding,
              std::optional<int> width, std::optional<int> height, bool throttle, QWidget* parent);

    QHBoxLayout* row() const { return row_; }
    // What a tap runs while the button is actionable; one that is not keeps the arrow cursor. Called
    // from the button's own constructor, once what isActionable reads is set.
    void setTapAction(std::function<void()> onTap);
    bool hasTapAction() const { return bool(onTap_); }
    // Takes taps on at least `minimum` each way around the box, which is still drawn at `drawn`
    // in the middle: a small box a finger hits.
    void growTapArea(QSize drawn, int minimum);
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    zu_devora_zar::SingleGestureDetector* detector_;
    QWidget* content_;
    QHBoxLayout* row_;
    QColor color_;
    std::optional<BoxBorder> border_;
    qreal radius_;
    QMargins tapRing_;
    std::function<void()> onTap_;
};

}  // namespace detail
}  // namespace core_module
