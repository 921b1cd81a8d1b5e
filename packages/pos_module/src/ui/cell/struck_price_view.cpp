/*
 * Lets the base class paint the price text, then draws a line across each line it shows, measured
 * with the same font.
 */
#include "pos_module/src/ui/cell/struck_price_view.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pos_module {

StruckPriceView::StruckPriceView(QString text, core_module::TextStyle style, QWidget* parent)
    : TextView(std::move(text), std::move(style), parent) {}

qreal StruckPriceView::strikeY() const {
    const QFontMetricsF fm(style().font());
    // The lines are centred as one block: two lines of 20 in a widget 50 high start at (50 - 40) /
    // 2 = 5.
    const qreal top = (height() - fm.height() * visibleLines(width()).size()) / 2;
    return top + fm.ascent() - fm.strikeOutPos();
}

void StruckPriceView::paintEvent(QPaintEvent* event) {
    TextView::paintEvent(event);
    const QFontMetricsF fm(style().font());
    QPainter p(this);
    p.setPen(QPen(style().color, std::max(1.0, fm.lineWidth())));
    qreal y = strikeY();
    for (const QString& line : visibleLines(width())) {
        // A line wider than the widget is struck only up to the widget's edge.
        const qreal advance = std::min<qreal>(fm.horizontalAdvance(line), width());
        if (advance > 0) p.drawLine(QPointF(0, y), QPointF(advance, y));
        y += fm.height();
    }
}

}  // namespace pos_module
