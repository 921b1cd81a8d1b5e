#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRegion>
#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace pos_module {

// A rounded border whose colours flow round it, one revolution per `duration`, with a soft glow.
// It has no content: stack it behind what it frames, filling the same area. Takes no mouse.
class FlowingBorder : public QWidget {
    Q_OBJECT
public:
    struct Params {
        qreal strokeWidth = 1;
        qreal borderRadius = 8;
        QList<QColor> colors;
        std::chrono::milliseconds duration{2000};
    };

    explicit FlowingBorder(Params params, QWidget* parent = nullptr);
    ~FlowingBorder() override;

    QVariantAnimation* animation() const { return animation_; }
    // Radians, animation value x 2 pi.
    qreal angle() const;
    // What a new angle repaints: the band along the edges.
    QRegion ring() const;
    // The turn between two repaints: finer steps look no different on a thin line, and each one
    // repaints what lies under the band.
    static constexpr qreal kFrameTurn = 1.0 / 64;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onTurned();
    const QImage& coverage();

    Params params_;
    // How much of the colours each pixel takes (line and glow together), white at that alpha: the
    // strokes' shapes change only with the size, a frame only tints them.
    QImage coverage_;
    QVariantAnimation* animation_;
    qreal paintedTurn_ = -1;
};

}  // namespace pos_module
