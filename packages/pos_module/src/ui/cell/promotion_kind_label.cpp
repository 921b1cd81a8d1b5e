#include "pos_module/src/ui/cell/promotion_kind_label.h"

#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/promotion_colors.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"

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
    setAccessibleName(params_.text);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize PromotionKindLabel::sizeHint() const {
    const QFontMetricsF metrics(kindLabelStyle(params_.color).font());
    qreal w = metrics.horizontalAdvance(params_.text) + 8;
    if (params_.showArrow) w += kKindLabelArrow + 2;
    return QSize(static_cast<int>(std::ceil(w)), kKindLabelHeight).grownBy(params_.margin);
}

void PromotionKindLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect().marginsRemoved(params_.margin)).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(params_.color, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 2, 2);
    const auto style = kindLabelStyle(params_.color);
    p.setFont(style.font());
    QRectF textBox = box.adjusted(4, 0, -4, 0);
    if (params_.showArrow) {
        const QRectF arrow(textBox.right() - kKindLabelArrow, box.center().y() - kKindLabelArrow / 2,
                           kKindLabelArrow, kKindLabelArrow);
        CellIcon::paint(p, QStringLiteral("images/arrow_right.svg"), arrow, params_.color);
        textBox.setRight(arrow.left() - 2);
    }
    p.setPen(params_.color);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, params_.text);
}

BundleLabel::BundleLabel(KindLabelOptions options, QWidget* parent)
    : PromotionKindLabel(
          {core_module::S::current().bundle(), PromotionColors::bundle(), options.showArrow, options.margin},
          parent) {}

AddOnLabel::AddOnLabel(KindLabelOptions options, QWidget* parent)
    : PromotionKindLabel(
          {core_module::S::current().add_on(), PromotionColors::addOn(), options.showArrow, options.margin},
          parent) {}

GiftLabel::GiftLabel(KindLabelOptions options, QWidget* parent)
    : PromotionKindLabel(
          {core_module::S::current().gift(), PromotionColors::gift(), options.showArrow, options.margin},
          parent) {}

PreSaleLabel::PreSaleLabel(QMargins margin, QWidget* parent)
    : PromotionKindLabel({core_module::S::current().pre_sale(), PromotionColors::preSale(), false, margin},
                         parent) {}

ZedoLabel::ZedoLabel(QMargins margin, QWidget* parent)
    : PromotionKindLabel({QStringLiteral("Zedo"), PromotionColors::zedo(), false, margin}, parent) {}

}  // namespace pos_module
