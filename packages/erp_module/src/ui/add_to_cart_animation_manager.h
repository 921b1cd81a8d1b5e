#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace erp_module {

// One flying picture: 500 ms on the ease-in curve from the source's box towards the target, in an
// arc rising 100 above the straight line, shrinking to 30 % and rounding its corners to 40.
class AddToCartParabola : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 500;
    struct Frame {
        QRectF rect;
        qreal radius = 0;
    };

    // Boxes in the overlay's coordinates; the end box has the target's place and the source's size.
    AddToCartParabola(QRectF start, QRectF end, QWidget* child, std::function<void()> onComplete,
                      QWidget* overlay);

    // Where the picture is at eased progress t (0..1).
    static Frame frameAt(const QRectF& start, const QRectF& end, qreal t);
    QVariantAnimation* controller() const { return controller_; }
    const Frame& frame() const { return frame_; }
    QWidget* child() const { return child_; }

private:
    void apply(qreal t);

    QRectF start_;
    QRectF end_;
    QWidget* child_;
    Frame frame_;
    QVariantAnimation* controller_;
};

// Lets the picture of an added item fly to the cart, each flight a child of the window's
// transparent overlay, numbered by one counter for the whole program (UI thread only).
class AddToCartAnimationManager {
public:
    // Takes `child`. Nothing flies (and the child is deleted) when the source or the target is not
    // laid out in the context's window; answers the flight's id otherwise.
    static std::optional<int> fly(QWidget* context, QWidget* child, QWidget* target, QWidget* source);
    // Removes every flight still on screen.
    static void clear();

    static std::vector<int> runningIds();
    static AddToCartParabola* flight(int id);
    // The overlay of the window, made on first use.
    static QWidget* overlayOf(QWidget* window);
    // Tests: flights start paused, their controllers moved by hand (setCurrentTime).
    static void setManualClock(bool manual);
    static bool manualClock();
};

}  // namespace erp_module
