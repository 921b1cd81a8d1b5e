/*
 * Draws the arc spinner and puts it into two holders, a plain box and a dimmed page cover. A
 * looping animation supplies the phase, each change of it requests a repaint, and the paint
 * derives both angles of the arc from that phase alone.
 */
#include "core_module/src/ui/loading/loading_indicator.h"

#include "core_module/src/design/r.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace core_module {

LoadingIndicator::LoadingIndicator(std::optional<QColor> color, std::optional<qreal> strokeWidth,
                                   QWidget* parent)
    : QWidget(parent),
      color_(color.value_or(R::colorThemeExtension().colors->theme)),
      strokeWidth_(strokeWidth.value_or(kDefaultStrokeWidth)),
      spin_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    spin_->setStartValue(0.0);
    spin_->setEndValue(1.0);
    spin_->setDuration(1400);
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    spin_->start();
}

void LoadingIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min<qreal>({36.0, qreal(width()), qreal(height())});
    // The pen is centred on its path, so half a stroke is kept free inside: 100 by 20 with stroke
    // 4 gives a 16-wide box at (42, 2).
    const qreal inset = strokeWidth_ / 2;
    const QRectF box(QPointF((width() - side) / 2 + inset, (height() - side) / 2 + inset),
                     QSizeF(side - strokeWidth_, side - strokeWidth_));
    // The sweep goes from 40 degrees to 270 at t = 0.5 and back, while the start makes two whole
    // turns, so the loop restarts without a jump.
    const double t = spin_->currentValue().toDouble();
    // the arc grows and shrinks while it turns
    const double sweep = 40 + 230 * (0.5 - 0.5 * std::cos(t * 2 * std::numbers::pi));
    const double start = 360 * t * 2;
    p.setPen(QPen(color_, strokeWidth_, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts sixteenths of a degree counter-clockwise; the minus signs make it run
    // clockwise.
    p.drawArc(box, static_cast<int>(-start * 16), static_cast<int>(-sweep * 16));
}

QWidget* loadingBox(LoadingIndicator* spinner) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addWidget(spinner ? spinner : new LoadingIndicator, 0, Qt::AlignCenter);
    return box;
}

PageLoadingIndicator::PageLoadingIndicator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LoadingIndicator(), 0, 0, Qt::AlignCenter);
}

void PageLoadingIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), R::color().dialogBarrierColor);
}

}  // namespace core_module
