#include "pos_module/src/ui/price_change_table_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace pos_module {

PriceChangeTableRow::PriceChangeTableRow(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    using core_module::R;
    auto* row = core_module::rowLayout(this, {12, 10, 12, 10}, 8);
    auto style = R::style().bodyMedium.withColor(R::color().text1);
    if (options_.isHeader) style = style.bold();
    std::vector<QString> texts{options_.name, options_.specification, options_.price};
    if (options_.points) texts.push_back(*options_.points);
    for (const auto& text : texts) {
        auto* cell = new core_module::TextView(text, style, this);
        cell->setMaxLines(kMaxLines);
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(cell, 1);
        cells_.push_back(cell);
    }
}

QColor PriceChangeTableRow::background() const {
    using core_module::R;
    if (options_.isHeader) return R::color().moduleGray;
    return options_.index % 2 == 0 ? R::color().backgroundWhite : R::color().backgroundGray;
}

void PriceChangeTableRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal top = roundsTop() ? kRadius : 0;
    const qreal bottom = roundsBottom() ? kRadius : 0;
    QPainterPath path;
    path.moveTo(box.left(), box.top() + top);
    path.arcTo(QRectF(box.left(), box.top(), 2 * top, 2 * top), 180, -90);
    path.lineTo(box.right() - top, box.top());
    path.arcTo(QRectF(box.right() - 2 * top, box.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(box.right(), box.bottom() - bottom);
    path.arcTo(QRectF(box.right() - 2 * bottom, box.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
    path.lineTo(box.left() + bottom, box.bottom());
    path.arcTo(QRectF(box.left(), box.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.closeSubpath();
    painter.fillPath(path, background());
}

}  // namespace pos_module
