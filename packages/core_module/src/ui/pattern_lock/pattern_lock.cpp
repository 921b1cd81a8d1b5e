/*
 * Turns a mouse drag over a square grid of dots into the ordered list of dots it reached, and
 * paints that progress. Moves with the left button held go to dragUpdate, which appends to used_
 * and stores the pointer position; the button's release goes to dragEnd, which empties both and
 * reports the list. Hit testing and painting both take their centres from dotCenter, so what is
 * caught matches what is drawn.
 */
#include "core_module/src/ui/pattern_lock/pattern_lock.h"

#include "core_module/src/design/r.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace core_module {

PatternLock::PatternLock(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    setAccessibleName(QStringLiteral("Pattern lock"));
    setMinimumSize(100, 100);
}

// Distance between neighbouring dots. The shorter side holds dimension - 1 gaps plus
// relativePadding gaps at either end: with the defaults, a side of 320 gives 320 / 3.2 = 100, so
// the dots lie at 60, 160 and 260.
qreal PatternLock::step(const QSizeF& size) const {
    const qreal side = std::min(size.width(), size.height());
    return side / (params_.dimension - 1 + 2 * params_.relativePadding);
}

QPointF PatternLock::gridOrigin(const QSizeF& size) const {
    if (size.width() > size.height()) return {(size.width() - size.height()) / 2, 0};
    return {0, (size.height() - size.width()) / 2};
}

QPointF PatternLock::dotCenter(int n, const QSizeF& size) const {
    const qreal s = step(size);
    const int column = n % params_.dimension;
    const int row = n / params_.dimension;
    return gridOrigin(size) +
           QPointF(s * (column + params_.relativePadding), s * (row + params_.relativePadding));
}

// At a third of a step, or 0.4 of it for the first dot, the circles of neighbouring dots cannot
// overlap, so one position catches at most one dot.
qreal PatternLock::hitRadius(const QSizeF& size, bool firstDot) const {
    const qreal r = step(size) / 3;
    return firstDot ? r * 1.2 : r;
}

void PatternLock::dragUpdate(const QPointF& position) {
    const QSizeF size = this->size();
    const qreal r = hitRadius(size, used_.isEmpty());
    currentPoint_ = position;
    const int dots = params_.dimension * params_.dimension;
    for (int n = 0; n < dots; ++n) {
        if (used_.contains(n)) continue;
        if (QLineF(dotCenter(n, size), position).length() < r) used_.append(n);
    }
    update();
}

void PatternLock::dragEnd() {
    // the owner gets its own list; the next gesture starts a fresh one
    QList<int> pattern;
    pattern.swap(used_);
    currentPoint_.reset();
    // A drag that reached no dot clears the state but reports nothing.
    if (!pattern.isEmpty() && params_.onInputComplete) params_.onInputComplete(pattern);
    update();
}

void PatternLock::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = this->size();
    const QColor selected = params_.selectedColor.value_or(R::colorThemeExtension().colors->theme);
    QPen selectedPen(selected, 2, Qt::SolidLine, Qt::RoundCap);
    const QPen unselectedPen(params_.notSelectedColor, 2);
    const bool show = params_.showInput;

    const int dots = params_.dimension * params_.dimension;
    for (int n = 0; n < dots; ++n) {
        const bool isUsed = show && used_.contains(n);
        const QColor color = isUsed ? selected : params_.notSelectedColor;
        p.setPen(isUsed ? selectedPen : unselectedPen);
        p.setBrush(params_.fillPoints ? QBrush(color) : Qt::NoBrush);
        p.drawEllipse(dotCenter(n, size), params_.pointRadius, params_.pointRadius);
    }
    // With showInput off the dots keep their unselected look and no line is drawn, though used_
    // still fills and is reported.
    if (!show) return;
    p.setPen(selectedPen);
    for (qsizetype i = 1; i < used_.size(); ++i)
        p.drawLine(dotCenter(used_[i - 1], size), dotCenter(used_[i], size));
    if (!used_.isEmpty() && currentPoint_) p.drawLine(dotCenter(used_.last(), size), *currentPoint_);
}

// No dot is caught here: even one under the pointer waits for the first move.
void PatternLock::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void PatternLock::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) dragUpdate(event->position());
}

void PatternLock::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragEnd();
}

}  // namespace core_module
