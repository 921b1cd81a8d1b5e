/*
 * Puts a translucent green band over a child widget and moves it as a timed animation ticks. Each
 * tick and each resize goes through bandRect(), which turns the animation's time into a position
 * by way of bandTopAt(), so the two paths cannot disagree. The child becomes a child widget of
 * this one and fills it.
 */
#include "core_module/src/ui/scanner/up_down_animation.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

namespace core_module {

namespace {
class ScanBand : public QWidget {
public:
    // The band lies on top of the child, so clicks must pass through it.
    explicit ScanBand(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor::fromRgba(0x0000CA25));
        gradient.setColorAt(1, QColor::fromRgba(0x3300CA25));
        p.fillRect(rect(), gradient);
    }
};
}  // namespace

UpDownAnimation::UpDownAnimation(QWidget* child, std::chrono::milliseconds duration, QWidget* parent)
    : QWidget(parent), child_(child), band_(new ScanBand(this)), controller_(new QVariantAnimation(this)) {
    if (child_) child_->setParent(this);
    // Reparenting puts the child at the top of the stack, above the band made earlier, so the band
    // has to be raised again.
    band_->raise();
    controller_->setStartValue(0.0);
    controller_->setEndValue(1.0);
    controller_->setDuration(int(duration.count()));
    controller_->setLoopCount(-1);  // from the start again, never reversed
    connect(controller_, &QVariantAnimation::valueChanged, this, [this] { band_->setGeometry(bandRect()); });
    controller_->start();
}

UpDownAnimation::~UpDownAnimation() {
    controller_->stop();
}

qreal UpDownAnimation::bandTopAt(qreal progress, int topInset) {
    // the usual ease-in-out: a cubic Bezier through (0.42, 0) and (0.58, 1)
    static const QEasingCurve easeInOut = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return curve;
    }();
    // Halfway through, the symmetric curve gives 0.5, so without an inset the top lies at 100 +
    // 200 * 0.5 = 200.
    return topInset + kStartTop + kTravel * easeInOut.valueForProgress(progress);
}

QRect UpDownAnimation::bandRect() const {
    // The lower bound of 1 keeps a zero duration from dividing by zero.
    const qreal progress = qreal(controller_->currentTime()) / std::max(1, controller_->duration());
    return QRect(0, qRound(bandTopAt(progress)), width(), kBandHeight);
}

void UpDownAnimation::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (child_) child_->setGeometry(rect());
    band_->setGeometry(bandRect());
}

}  // namespace core_module
