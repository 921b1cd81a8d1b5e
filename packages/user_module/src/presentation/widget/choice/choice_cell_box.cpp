/*
 * Lays out a picture over a name and paints the rounded background behind them, both coloured by
 * choiceCellColors for the look fixed at construction.
 */
#include "user_module/src/presentation/widget/choice/choice_cell_box.h"

#include "core_module/src/design/text_color.h"
#include "core_module/src/ui/common/box_layouts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace user_module {

namespace {
constexpr int kChoiceCellRadius = 8;
constexpr int kChoiceCellNameLines = 2;
}  // namespace

ChoiceCellBox::ChoiceCellBox(QWidget* picture, const QString& name, ChoiceCellLook look, QWidget* parent)
    : QWidget(parent), look_(look), picture_(picture), name_(new QLabel(name, this)) {
    auto* column = core_module::columnLayout(this, {8, 8, 8, 8}, 8);
    column->addStretch();
    // The layout makes the box the picture's parent, so callers may pass one without a parent.
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    name_->setWordWrap(true);
    name_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // At a line spacing of 16 the label gets at most 32 pixels; a longer name is cut off below
    // that.
    name_->setMaximumHeight(QFontMetrics(name_->font()).lineSpacing() * kChoiceCellNameLines);
    core_module::setTextColor(*name_, choiceCellColors(look_, *this).text);
    column->addWidget(name_);
    column->addStretch();
    setMinimumSize(40, 40);
}

void ChoiceCellBox::paintEvent(QPaintEvent*) {
    const auto colors = choiceCellColors(look_, *this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.background);
    // The half-pixel inset keeps the 1-wide outline inside the widget: at width 100 its centre
    // line runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChoiceCellRadius,
                            kChoiceCellRadius);
}

}  // namespace user_module
