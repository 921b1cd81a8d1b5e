#include "user_module/src/presentation/view/login_step/choice_grid.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

namespace user_module {

ChoiceGrid::ChoiceGrid(QWidget* parent) : QScrollArea(parent), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    // a surface that scrolls, not a stop for the keyboard: the choices in it take the focus
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // a bar would take width from the cells and so change the height rule; the wheel scrolls
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setWidget(content_);
    content_->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double ChoiceGrid::cellWidth(double width) {
    return (width - (kColumns - 1) * kGap) / kColumns;
}

double ChoiceGrid::boxHeight(double width) {
    return cellWidth(width) / kAspectRatio * 2 + kGap;
}

void ChoiceGrid::setCells(std::vector<QWidget*> cells) {
    // a cell may be the one whose tap led here
    for (auto* cell : cells_) {
        cell->hide();
        cell->deleteLater();
    }
    cells_ = std::move(cells);
    for (auto* cell : cells_) {
        cell->setParent(content_);
        cell->show();
    }
    place();
}

void ChoiceGrid::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    const int height = static_cast<int>(std::lround(boxHeight(event->size().width())));
    if (height != this->height()) setFixedHeight(height);
    place();
}

void ChoiceGrid::place() {
    const double width = viewport()->width();
    const double cellW = cellWidth(width);
    const double cellH = cellW / kAspectRatio;
    const int rows = static_cast<int>((cells_.size() + kColumns - 1) / kColumns);
    for (size_t i = 0; i < cells_.size(); ++i) {
        const int row = static_cast<int>(i) / kColumns;
        const int column = static_cast<int>(i) % kColumns;
        const QRectF box(column * (cellW + kGap), row * (cellH + kGap), cellW, cellH);
        cells_[i]->setGeometry(box.toAlignedRect().adjusted(0, 0, -1, -1));
    }
    const double contentHeight = rows == 0 ? 0 : rows * cellH + (rows - 1) * kGap;
    // rounded as the box is, so that two rows fit it exactly
    content_->resize(static_cast<int>(width), static_cast<int>(std::lround(contentHeight)));
}

}  // namespace user_module
