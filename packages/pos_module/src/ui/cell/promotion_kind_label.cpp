/*
 * Measures and paints the tags of the promotion kinds. The size and the drawing live in static
 * functions that take Params, so a cell can draw a tag without creating a widget, and the widget
 * itself only forwards its params_ to them. The subclasses choose text and colour and add no
 * drawing of their own. measure() and paint() share the font, the paddings and the arrow size, so
 * a change to one needs the same change in the other.
 */
#include "pos_module/src/ui/cell/promotion_kind_label.h"

#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/promotion_colors.h"

#include "core_module/src/design/r.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QPainter>

#include <cmath>

namespace pos_module {

namespace {

constexpr qreal kKindLabelArrow = 10;
constexpr int kKindLabelHeight = 18;

core_module::TextStyle kindLabelStyle(const QColor& color) {
    return core_module::R::style().labelSmall.withColor(color);
}

}  // namespace

PromotionKindLabel::PromotionKindLabel(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Read from the member, since params has been moved from by now.
    setAccessibleName(params_.text);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize PromotionKindLabel::sizeHint() const {
    return measure(params_);
}

QSize PromotionKindLabel::measure(const Params& params) {
    const QFontMetricsF metrics(kindLabelStyle(params.color).font());
    // The 8 is the 4 px that paint() leaves on each side of the text. A text 40.3 px wide with an
    // arrow gives 40.3 + 8 + 12 = 60.3, rounded up to 61, before the margin is added.
    qreal w = metrics.horizontalAdvance(params.text) + 8;
    if (params.showArrow) w += kKindLabelArrow + 2;
    return QSize(static_cast<int>(std::ceil(w)), kKindLabelHeight).grownBy(params.margin);
}

void PromotionKindLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, rect(), params_);
}

void PromotionKindLabel::paint(QPainter& p, const QRect& rect, const Params& params) {
    // The painter may belong to a cell that goes on drawing, so pen, brush, font and hints are put
    // back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, a 1 px pen centred on the edge covers whole pixels and stays inside
    // the rectangle.
    const QRectF box = QRectF(rect.marginsRemoved(params.margin)).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(params.color, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 2, 2);
    const auto style = kindLabelStyle(params.color);
    p.setFont(style.font());
    QRectF textBox = box.adjusted(4, 0, -4, 0);
    if (params.showArrow) {
        const QRectF arrow(textBox.right() - kKindLabelArrow, box.center().y() - kKindLabelArrow / 2,
                           kKindLabelArrow, kKindLabelArrow);
        CellIcon::paint(p, QStringLiteral("images/arrow_right.svg"), arrow, params.color);
        // The text ends 2 px before the arrow, the same gap that measure() adds.
        textBox.setRight(arrow.left() - 2);
    }
    p.setPen(params.color);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, params.text);
    p.restore();
}

ArrowKindLabel::ArrowKindLabel(Kind kind, KindLabelOptions options, QWidget* parent)
    : PromotionKindLabel(tag(kind, options), parent) {}

PromotionKindLabel::Params ArrowKindLabel::tag(Kind kind, KindLabelOptions options) {
    const auto s = pos_module::PosTexts::current();
    switch (kind) {
        case Kind::bundle:
            return {s.bundle(), PromotionColors::bundle(), options.showArrow, options.margin};
        case Kind::addOn:
            return {s.add_on(), PromotionColors::addOn(), options.showArrow, options.margin};
        case Kind::gift:
            // Gift leaves the switch for the return below it, which gives every path through the
            // function a value.
            break;
    }
    return {s.gift(), PromotionColors::gift(), options.showArrow, options.margin};
}

PreSaleLabel::PreSaleLabel(QMargins margin, QWidget* parent)
    : PromotionKindLabel(
          {pos_module::PosTexts::current().pre_sale(), PromotionColors::preSale(), false, margin}, parent) {}

ZedoLabel::ZedoLabel(QMargins margin, QWidget* parent)
    : PromotionKindLabel({QStringLiteral("Zedo"), PromotionColors::zedo(), false, margin}, parent) {}

}  // namespace pos_module
