/*
 * Builds a chip from two tap areas in a row, the title and the cross, over a rounded box painted
 * behind them. fillColor() and textColor() swap white and the theme colour depending on
 * isSelected. The title and the cross take their colour once, in the constructor, while the box
 * asks for its colour at each paint. The selection is set only through Params, so a chip in the
 * other state is a new cell.
 */
#include "pos_module/src/ui/cell/close_item_cell.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace pos_module {

namespace {

constexpr qreal kCloseItemRadius = 6;
constexpr int kCloseItemDrawnHeight = 36;

}  // namespace

CloseItemCell::CloseItemCell(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 0, 1, 0);
    row->setSpacing(0);
    title_ =
        new core_module::TextView(params_.title, core_module::R::style().bodyMedium.withColor(textColor()));
    title_->setAlignment(Qt::AlignCenter);
    titleTap_ = new zu_devora_zar::SingleGestureDetector;
    titleTap_->setChild(title_);
    titleTap_->setOnTap(params_.onTap);
    titleTap_->setAccessibleName(params_.title);
    titleTap_->setMinimumWidth(56);
    // The stretch of 1 gives the title all the width the fixed cross area leaves.
    row->addWidget(titleTap_, 1);
    // CellIcon has no drawing of its own for this path, so it comes from AssetImage.
    auto* cross = new CellIcon(QStringLiteral("images/xthin.svg"), QSizeF(16, 16), textColor());
    closeTap_ = new zu_devora_zar::SingleGestureDetector;
    closeTap_->setChild(cross);
    closeTap_->setOnTap(params_.onClose);
    closeTap_->setAccessibleName(pos_module::PosTexts::current().close_t() + QLatin1Char(' ') +
                                 params_.title);
    closeTap_->setFixedWidth(core_module::kMinTouchTarget);
    row->addWidget(closeTap_);
    // taps land on a finger's height; the chip is drawn at its own in the middle
    setFixedHeight(core_module::kMinTouchTarget);
}

QColor CloseItemCell::fillColor() const {
    return params_.isSelected ? core_module::R::colorThemeExtension().colors->theme : QColor(Qt::white);
}

QColor CloseItemCell::textColor() const {
    return params_.isSelected ? QColor(Qt::white) : core_module::R::colorThemeExtension().colors->theme;
}

void CloseItemCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With a widget height of 48, for example, the inset is 6 and the box runs from 6.5 to 41.5.
    // The half pixels keep the 1 pixel border inside the widget and on whole pixels, and bring the
    // drawn height to 36.
    const qreal inset = (height() - kCloseItemDrawnHeight) / 2.0;
    const QRectF box = QRectF(rect()).adjusted(0.5, inset + 0.5, -0.5, -inset - 0.5);
    painter.setBrush(fillColor());
    painter.setPen(hasBorder() ? QPen(core_module::R::color().moduleGray, 1) : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, kCloseItemRadius, kCloseItemRadius);
}

}  // namespace pos_module
