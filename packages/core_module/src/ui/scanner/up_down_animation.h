#pragma once

#include <QWidget>

#include <chrono>

class QVariantAnimation;

namespace core_module {

// The scan line over a camera picture: a green band 60 high that sweeps 200 down from 100 under
// the top in `duration`, eased in and out, then jumps back and starts again.
class UpDownAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBandHeight = 60;
    static constexpr int kStartTop = 100;
    static constexpr int kTravel = 200;

    UpDownAnimation(QWidget* child, std::chrono::milliseconds duration, QWidget* parent = nullptr);
    ~UpDownAnimation() override;

    QWidget* child() const { return child_; }
    QVariantAnimation* controller() const { return controller_; }
    // The band's rectangle at the current point of the sweep.
    QRect bandRect() const;
    // Where the band's top lies at `progress` (0 to 1 of the sweep, before easing).
    static qreal bandTopAt(qreal progress, int topInset = 0);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* child_;
    QWidget* band_;
    QVariantAnimation* controller_;
};

}  // namespace core_module
