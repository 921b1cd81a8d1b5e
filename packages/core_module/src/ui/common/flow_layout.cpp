/*
 * One pass over the items, place(), both measures the wrapped height and positions the rows, so
 * the height reported for a width and the geometry set later come from the same arithmetic. The
 * items sit in a plain list that the layout owns until takeAt() hands one out.
 */
#include "core_module/src/ui/common/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace core_module {

FlowLayout::FlowLayout(int spacing, int runSpacing, QWidget* parent)
    : QLayout(parent), spacing_(spacing), runSpacing_(runSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    for (QLayoutItem* item : items_) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.push_back(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[std::size_t(index)] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[std::size_t(index)];
    items_.erase(items_.begin() + index);
    return item;
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    place(rect, true);
}

int FlowLayout::place(const QRect& rect, bool move) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
        if (item->widget() && item->widget()->isHidden()) continue;
        // an item wider than the line takes the line, where a text elides
        QSize hint = item->sizeHint();
        hint.setWidth(std::min(hint.width(), area.width()));
        // right() is the last pixel inside the area, hence the + 1: in an area 100 wide from 0, a
        // 40 wide item at x 60 still fits, at 61 it wraps. The first test keeps an item at the
        // row's start from wrapping again.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + runSpacing_;
            rowHeight = 0;
        }
        if (move) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing_;
        rowHeight = std::max(rowHeight, hint.height());
    }
    // y began below the top margin, so only the bottom one is added; no runSpacing_ follows the
    // last row.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}

}  // namespace core_module
