#pragma once

#include <QScrollBar>

#include <optional>

class QTimer;
class QVariantAnimation;

namespace core_module {

// What a scroll view shows along one axis; before, inside and after follow from these.
struct PavuScrollMetrics {
    qreal minExtent = 0;
    qreal maxExtent = 0;
    qreal offset = 0;
    qreal viewport = 0;
    qreal extentInside = -1;  // below 0: the viewport (no overscroll)
};

struct PavuScrollThumb {
    qreal start = 0;  // along the axis, from the scrollbar's edge
    qreal length = 0;
    qreal track = 0;
};

// Thumb of the thin scrollbar: track = viewport less the margins (and the window's insets),
// length by the visible fraction but at least 36 (8 at an overscrolled end), start by the scroll
// fraction. `reversed` for content that scrolls up or to the left.
PavuScrollThumb pavuScrollThumb(const PavuScrollMetrics& m, bool reversed = false, qreal insetStart = 0,
                                qreal insetEnd = 0);
// The scroll distance that moves the thumb by `thumbDelta` along the track.
qreal pavuScrollDeltaForThumb(const PavuScrollMetrics& m, qreal thumbDelta);

// The thin overlay-style scrollbar of the desktop tables: a 3-wide thumb that shows while the
// content scrolls or the pointer rests on it, fades 1.2 s after, and grows to 8 while held.
// Used as a scroll area's own scrollbar.
class PavuScrollbar : public QScrollBar {
    Q_OBJECT
public:
    static constexpr qreal kThickness = 3;
    static constexpr qreal kHeldThickness = 8;
    static constexpr qreal kMargin = 3;
    static constexpr int kFadeOutDelayMs = 1200;
    static constexpr int kPressDelayMs = 100;

    explicit PavuScrollbar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~PavuScrollbar() override;

    qreal opacity() const;
    qreal thickness() const;
    bool isHeld() const { return dragPosition_.has_value(); }
    PavuScrollThumb thumb() const;
    QRectF thumbRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    void fadeIn();
    void startFadeOutTimer();
    PavuScrollMetrics metrics() const;
    qreal along(const QPointF& p) const { return orientation() == Qt::Vertical ? p.y() : p.x(); }

    QVariantAnimation* fade_;
    QVariantAnimation* thicken_;
    QTimer* fadeOutTimer_;
    QTimer* pressTimer_;
    std::optional<qreal> pressPosition_;
    std::optional<qreal> dragPosition_;
    qreal dragValue_ = 0;
};

}  // namespace core_module
