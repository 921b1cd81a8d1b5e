/*
 * Sizes and paints a ribbon with a colour gradient, a triangle at its left end, a text and an
 * arrow, and passes the tap callback on to its base class. sizeHint() and paintEvent() fetch the
 * same text and font on each call and rely on the same fixed distances, so they have to be changed
 * together.
 */
#include "pos_module/src/ui/cell/promotion_label.h"

#include "pos_module/src/ui/cell/cell_icon.h"

#include "core_module/src/design/r.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pos_module {

namespace {
constexpr int kRibbonHeight = 22;
constexpr qreal kRibbonTriangle = 8;
}  // namespace

PromotionLabel::PromotionLabel(std::function<void()> onTap, QWidget* parent) : SingleGestureDetector(parent) {
    setOnTap(std::move(onTap));
    setAccessibleName(pos_module::PosTexts::current().promotion());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize PromotionLabel::sizeHint() const {
    const QFontMetricsF metrics(core_module::R::style().labelMedium.font());
    // From the left: triangle, gap, text, gap, 12 px arrow, gap. A text of 60.2 px gives 94.2,
    // rounded up to 95.
    const qreal w = kRibbonTriangle + 6 +
                    metrics.horizontalAdvance(pos_module::PosTexts::current().promotion()) + 2 + 12 + 6;
    return {static_cast<int>(std::ceil(w)), kRibbonHeight};
}

void PromotionLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QLinearGradient fill(box.topLeft(), box.topRight());
    fill.setColorAt(0, QColor::fromRgba(0xFF006DFFu));
    fill.setColorAt(1, QColor::fromRgba(0xFF5AA7FFu));
    QPainterPath ribbon;
    ribbon.addRoundedRect(box, 4, 4);
    p.fillPath(ribbon, fill);
    // _TrianglePainter: a notch in the page colour cut into the left end.
    QPainterPath triangle;
    triangle.moveTo(box.left(), box.top());
    triangle.lineTo(box.left() + kRibbonTriangle, box.center().y());
    triangle.lineTo(box.left(), box.bottom());
    triangle.closeSubpath();
    // The triangle is painted over the ribbon, not clipped out of it, so it looks like a notch
    // only on a white surface.
    p.fillPath(triangle, Qt::white);
    const auto style = core_module::R::style().labelMedium.withColor(Qt::white);
    p.setFont(style.font());
    p.setPen(Qt::white);
    // At a width of 95 the text box runs from 14 to 77 and the arrow below from 79 to 91, which
    // leaves the text the 60.2 px that were measured.
    const QRectF text = box.adjusted(kRibbonTriangle + 6, 0, -18, 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, pos_module::PosTexts::current().promotion());
    CellIcon::paint(p, QStringLiteral("images/arrow_right.svg"),
                    QRectF(box.right() - 16, box.center().y() - 6, 12, 12), QColor(Qt::white));
}

}  // namespace pos_module
