#pragma once

#include <QEasingCurve>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace core_module {

namespace detail {
// The flying picture: 500 ms along an ease-in curve from the start box to the target, rising
// in an arc up to 100 above the straight line, shrinking to a fifth and rounding to radius 40.
class FlyingPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 500;

    FlyingPicture(QRectF startRect, QRectF endRect, QPixmap picture, std::function<void()> onEnd,
                  QWidget* overlay);

    QVariantAnimation* controller() const { return controller_; }
    // Where the picture is at eased progress t (0..1), and its corner radius there.
    QRectF rectAt(qreal t) const;
    static qreal radiusAt(qreal t) { return 40 * t; }
    static QEasingCurve easeIn();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();

    QRectF startRect_;
    QRectF endRect_;
    QPixmap picture_;
    std::function<void()> onEnd_;
    QVariantAnimation* controller_;
    qreal t_ = 0;
};
}  // namespace detail

// Lets a small picture fly from a tapped item to a target (the cart button), each flight in its
// own numbered overlay entry, removed when it lands.
class FlyAnimationManager : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Boxes are measured in `context`'s window; returns the flight's number, or none when the
    // source or the target is not on screen (nothing flies).
    std::optional<int> fly(QWidget* context, const QPixmap& picture, QWidget* source, QWidget* target);
    // Removes every flight still on screen; their numbers are not given again.
    void clear();
    int activeFlights() const { return static_cast<int>(entries_.size()); }
    detail::FlyingPicture* flight(int number) const { return entries_.value(number); }

private:
    QHash<int, detail::FlyingPicture*> entries_;
    int next_ = 0;
};

}  // namespace core_module
