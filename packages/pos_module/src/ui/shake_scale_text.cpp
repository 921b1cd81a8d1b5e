#include "pos_module/src/ui/shake_scale_text.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <iterator>

namespace pos_module {

namespace {

struct ScaleSegment {
    qreal weight, from, to;
};
// the last step starts again from 0.8, not from where the second ended
constexpr ScaleSegment kScaleSegments[] = {{0.4, 0.8, 1.8}, {0.3, 1.8, 0.9}, {0.3, 0.8, 1.0}};

QEasingCurve easeIn() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

qreal ShakeScaleText::scaleAt(qreal progress) {
    progress = std::clamp<qreal>(progress, 0, 1);
    qreal start = 0;
    const int last = int(std::size(kScaleSegments)) - 1;
    for (int i = 0; i <= last; ++i) {
        const ScaleSegment& segment = kScaleSegments[i];
        const qreal end = start + segment.weight;
        if (progress < end || i == last) {
            const qreal t = (progress - start) / segment.weight;
            return segment.from + (segment.to - segment.from) * std::clamp<qreal>(t, 0, 1);
        }
        start = end;
    }
    return 1.0;
}

ShakeScaleText::ShakeScaleText(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), animation_(new QVariantAnimation(this)) {
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(int(params_.duration.count()));
    animation_->setEasingCurve(easeIn());
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setAccessibleName(params_.text);
}

ShakeScaleText::~ShakeScaleText() {
    animation_->stop();
}

qreal ShakeScaleText::scale() const {
    const QVariant value = animation_->currentValue();
    return scaleAt(value.isValid() ? value.toReal() : 0.0);
}

void ShakeScaleText::setText(const QString& text) {
    if (text == params_.text) return;
    params_.text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize ShakeScaleText::sizeHint() const {
    const QFontMetrics metrics(params_.style.font());
    return {metrics.horizontalAdvance(params_.text), metrics.height()};
}

void ShakeScaleText::showEvent(QShowEvent*) {
    if (started_) return;
    started_ = true;
    // once, right after the first frame
    QTimer::singleShot(0, animation_, [this] { animation_->start(); });
}

void ShakeScaleText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPointF centre = QRectF(rect()).center();
    p.translate(centre);
    p.scale(scale(), scale());
    p.translate(-centre);
    p.setFont(params_.style.font());
    p.setPen(params_.style.color);
    p.drawText(rect(), Qt::AlignCenter, params_.text);
}

}  // namespace pos_module
