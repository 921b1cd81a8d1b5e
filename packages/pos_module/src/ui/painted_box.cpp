#include "pos_module/src/ui/painted_box.h"

#include "core_module/src/design/r.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace pos_module {

PaintedBox::PaintedBox(QColor fill, std::optional<QColor> border, qreal radius, QWidget* parent)
    : QWidget(parent), fill_(fill), border_(border), radius_(radius) {}

void PaintedBox::setBorder(std::optional<QColor> border) {
    border_ = border;
    update();
}

// Whether `area` lies where the box is its fill alone: off the outline and the rounded corners.
bool PaintedBox::isInsideFill(const QRect& area) const {
    // the outline covers the outermost pixel; a corner's curve stays within its radius
    const int corner = int(std::ceil(radius_)) + 1;
    const QRect across = rect().adjusted(1, corner, -1, -corner);
    const QRect down = rect().adjusted(corner, 1, -corner, -1);
    return across.contains(area) || down.contains(area);
}

void PaintedBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // a part inside, such as a changed row over the box, is filled as it is: rasterising the
    // whole rounded outline for it is most of a repaint's cost
    const QRegion& region = event->region();
    if (std::all_of(region.begin(), region.end(), [this](const QRect& r) { return isInsideFill(r); })) {
        for (const QRect& r : region) p.fillRect(r, fill_);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill_);
    p.setPen(border_ ? QPen(*border_, 1) : QPen(Qt::NoPen));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

PanelArrow::PanelArrow(const QVariantAnimation& animation, bool upWhenClosed, QWidget* parent)
    : QWidget(parent), animation_(&animation), upWhenClosed_(upWhenClosed) {
    setFixedSize(16, 16);
    connect(&animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void PanelArrow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal turn = animation_ ? animation_->currentValue().toReal() : 0.0;
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(180.0 * (upWhenClosed_ ? 1.0 - turn : turn));
    CellIcon::paint(p, QStringLiteral("images/arrow_down.svg"), QRectF(-8, -8, 16, 16),
                    core_module::R::color().text2);
}

QScrollArea* clearVerticalScroll(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // a surface that scrolls, not a stop for the keyboard: the controls in it take the focus
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    return scroll;
}

}  // namespace pos_module
